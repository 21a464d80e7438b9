#pragma once

#include "os/programs.h"
#include "support/peer.h"
#include "support/shell/suiterun.h"

#include <QProcess>

#include <csignal>
#include <memory>

namespace test {

/// Ends a program that a test started, even one that the test has stopped.
struct EndProcess
{
    void operator()(QProcess *process) const
    {
        if (process->processId() > 0)
            ::kill(pid_t(process->processId()), SIGCONT);
        process->kill();
        process->waitForFinished(Patience);
        delete process;
    }
};
using OwnProcess = std::unique_ptr<QProcess, EndProcess>;

/// The cloud service's `serve`, as the user runs it beside the run's programs.
inline OwnProcess serveCloud(SuiteRun &run)
{
    OwnProcess service(new QProcess);
    service->setProcessEnvironment(run.environment());
    service->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    service->start(os::programPath(os::Program::CloudService), {"serve"});
    service->waitForStarted(Patience);
    return service;
}

/// Runs the cloud service's command line to its end; whether it ended well.
inline bool runCloudService(const QStringList &arguments, const QByteArray &input = {})
{
    QProcess service;
    service.start(os::programPath(os::Program::CloudService), arguments);
    service.write(input);
    service.closeWriteChannel();
    return service.waitForFinished(Patience) && service.exitStatus() == QProcess::NormalExit && service.exitCode() == 0;
}

} // namespace test
