#pragma once

#include "exceptionpointers.h"

#include <QString>

namespace zcrashdumper {

struct ZErrorMonitor
{
    /// The host's side of the client. It is called on the client's threads and on the crashing one.
    class Delegate
    {
    public:
        virtual ~Delegate() = default;

        virtual void afterDump(ExceptionPointers *exception, bool heapCorrupted) = 0;
        virtual bool isRestartApp() = 0;
        virtual void setProcessStage(int stage) = 0;
        virtual int getProcessStage() = 0;
    };
};

class ZDefaultCrashDumperClientDelegate : public ZErrorMonitor::Delegate
{
public:
    void afterDump(ExceptionPointers *, bool) override {}
    bool isRestartApp() override { return true; }
    void setProcessStage(int) override {}
    int getProcessStage() override { return 0; }
};

enum class ExceptionCaptureMethod { V1 = 0, V2 = 1, Invalid = 2 };

struct ZCrashDumperClientOptions
{
    /// Derived from the program's name when empty.
    QString moduleName;
    QString serverPath;
    ExceptionCaptureMethod captureMethod = ExceptionCaptureMethod::V1;
    bool serverEnabled = false;
    bool asyncStart = false;
    bool catchNewFailures = false;
    bool sandboxInfo = false;
    bool clientName = false;
    bool processStage = false;
    /// Not owned; null for the default one.
    ZErrorMonitor::Delegate *delegate = nullptr;
};

/// Installs the handlers that hand a crash of this process to the crash dumper.
class ZCrashDumperClient
{
public:
    enum Result { Success = 0, Unavailable = 1, ThreadNotStarted = 3 };

    static Result initialize(ZCrashDumperClientOptions options);
};

} // namespace zcrashdumper
