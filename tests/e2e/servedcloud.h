#pragma once

#include "os/programs.h"
#include "os/registry.h"
#include "support/desktop.h"
#include "support/peer.h"
#include "support/shell/suiterun.h"
#include "support/switches.h"

#include <QProcess>
#include <QTest>

#include <utility>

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

/// The account module's sign-in form.
inline const QString LoginForm = QStringLiteral("Zlumoaccountsdk_zwebviewcontrol");

/// Later launches ask for the forced login, which signs the account in with the account module's form.
inline void askForForcedLogin()
{
    setSwitches({{"LumoForceLogin", true}, {"Account", true}, {"AccountSDK", true}});
    os::Registry(os::Hive::User, os::Registry::productKey("6.0")).setValue("accountsdk/isNeedShowForceLoginWin", true);
}

/// Signs \a account in with the account module's form, which the shell shows, and waits until the form has gone.
inline void signInWithLoginForm(const SuiteRun &run, const QString &account = QStringLiteral("alice"),
                                const QString &password = QStringLiteral("secret"))
{
    QVERIFY(run.await(LoginForm));
    for (const auto &[field, text] :
         {std::pair(QString("account"), account), std::pair(QString("password"), password)}) {
        QVERIFY(run.click(field));
        pressKeys("ctrl+a");
        SuiteRun::type(text);
    }
    QVERIFY(run.click("QPushButton", "Sign in"));
    E2E_VERIFY(!run.find(LoginForm));
}

/// Launches the shell and signs \a account in with the form that its start asks for; the shell, or null when that
/// failed.
inline QProcess *startSignedIn(SuiteRun &run, const QString &account = QStringLiteral("alice"),
                               const QString &password = QStringLiteral("secret"))
{
    QProcess &shell = run.launch();
    signInWithLoginForm(run, account, password);
    return QTest::currentTestFailed() ? nullptr : &shell;
}

/// The cloud service with alice's account, which is made before the service runs, so that both do not write the store
/// at once; null when the account could not be made.
inline OwnProcess serveWithAlice(SuiteRun &run)
{
    if (!runCloudService({"account", "add", "alice"}, "secret\n"))
        return nullptr;
    return serveCloud(run);
}

} // namespace test
