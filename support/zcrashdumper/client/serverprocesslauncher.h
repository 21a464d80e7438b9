#pragma once

#include "os/process.h"

namespace zcrashdumper {

/// The crash dumper to run as a server; chosen once per process.
QString pickServerExePath();

/// One attempt to start a server.
class ServerProcessLauncher
{
public:
    /// Ends the previous server, if one is named.
    explicit ServerProcessLauncher(QString executable, int previousServerPid = 0);

    /// Starts a server that has this process as its first client, and stores it in the crash information. Null on
    /// failure, and while the previous server stands in the way.
    std::shared_ptr<os::Process> launchNew();

    const char *failedStep() const { return m_step; }
    int error() const { return m_error; }

private:
    bool shutdownOld(int pid);

    const QString m_executable;
    const char *m_step = "";
    int m_error = 0;
    bool m_wayIsClear = false;
};

} // namespace zcrashdumper
