#pragma once

#include "zcrashdumper/common/pipe.h"
#include "zcrashdumper/common/sharedrecords.h"

// This process's view of the shared records. Once mapped, they stay for its life.
namespace zcrashdumper {

bool initializeForCurrentProcess();
bool initializeLaunchRecords();

// Null until initialized.
ZCrashInfo *crashInfo();
ZLaunchRecords *launchRecords();

void setServerInfo(int serverPid, os::Descriptor serverProcess, EventPair events);
void resetServerInfo();

struct SandboxTexts
{
    NameText name;
    /// In milliseconds.
    NameText age;
};

// Both may be called from a signal handler.
void fillCrashInfo(const ExceptionPointers *exception, CrashType type, int stage);
SandboxTexts recentSandboxInfo();

} // namespace zcrashdumper
