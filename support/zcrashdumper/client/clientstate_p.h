#pragma once

#include "zcrashdumper/common/fixedtext.h"
#include "zcrashdumperclient.h"

namespace zcrashdumper {

/// Worked out by the initialization, so that a crash has only to read it.
struct ClientState
{
    /// With the delegate and the module name filled in.
    ZCrashDumperClientOptions options;
    int recoverDigit = 0;
    NameText moduleName;
    NameText clientName;
    /// The options' server path, else the default one. The delegate is not asked at crash time.
    PathText crashTimeServerExePath;
};

/// Never destroyed: a crash can come while the process exits.
ClientState &clientState();

inline ZErrorMonitor::Delegate &delegate()
{
    return *clientState().options.delegate;
}

QString defaultServerPath();

} // namespace zcrashdumper
