#pragma once

#include "os/paths.h"
#include "os/programs.h"
#include "os/registry.h"
#include "support/cloudcommand.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/peer.h"
#include "support/shell/suiterun.h"
#include "support/switches.h"
#include "zrt/settings.h"
#include "zrt/zcmc.h"

#include <QDirIterator>
#include <QLocalSocket>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <functional>
#include <utility>

#include <csignal>
#include <memory>

namespace test {

/// The address that the user's configuration records for a server key, such as the cloud service's "root", whoever
/// holds it now: the test's own process is no client of the service, so the product's lookup gives it none of this
/// machine.
inline QString recordedServerAddress(const QString &key)
{
    zrt::zcmc::follow();
    return zrt::zcmc::value("Servers", key);
}

/// Ends a program that a test started, even one that the test has stopped.
struct EndProcess
{
    void operator()(QProcess *process) const
    {
        signalProcess(*process, SIGCONT);
        process->kill();
        process->waitForFinished(Patience);
        delete process;
    }
};
using OwnProcess = std::unique_ptr<QProcess, EndProcess>;

/// Whether the cloud service with the process id \a pid has logged that it serves its clients and pages. A service
/// whose log is no file that can be written tells it by answering on its socket.
inline bool cloudServes(const SuiteRun &run, qint64 pid)
{
    const QString serving = QString(" %1 Info [CloudService] serving at ").arg(pid);
    bool logged = false;
    for (QDirIterator files(run.path(".."), {"zcloudservice.log"}, QDir::Files | QDir::System,
                            QDirIterator::Subdirectories);
         files.hasNext();) {
        const QFileInfo log(files.next());
        if (!log.isFile() || log.isSymLink() || !(log.permissions() & QFileDevice::WriteOwner))
            continue;
        logged = true;
        if (QString::fromUtf8(readFile(log.filePath())).contains(serving))
            return true;
    }
    if (logged)
        return false;
    QLocalSocket socket;
    socket.connectToServer(os::runtimeDir() + QStringLiteral("/cloudservice.socket"));
    return socket.waitForConnected(1000);
}

/// Stops, resumes or kills the one cloud service of the run; false when the run has not exactly one.
inline bool signalService(const SuiteRun &run, int signal)
{
    const QList<qint64> services = run.processes("serve");
    return services.size() == 1 && services[0] > 0 && ::kill(pid_t(services[0]), signal) == 0;
}

/// How many lines that contain \a text the cloud services of the run have logged.
inline int serviceLogged(const SuiteRun &run, const QString &text)
{
    int count = 0;
    for (QDirIterator files(run.path(".."), {"zcloudservice.log"}, QDir::Files, QDirIterator::Subdirectories);
         files.hasNext();)
        count += QString::fromUtf8(readFile(files.next())).count(text);
    return count;
}

/// The cloud service's `serve`, as the user runs it beside the run's programs, once it serves: a shell started
/// earlier would find no service yet.
inline OwnProcess serveCloud(SuiteRun &run)
{
    OwnProcess service(new OwnGroupProcess);
    service->setProcessEnvironment(run.environment());
    service->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    service->start(os::programPath(os::Program::CloudService), {"serve"});
    if (!service->waitForStarted(Patience)
        || !QTest::qWaitFor(
            [&] { return service->state() != QProcess::Running || cloudServes(run, service->processId()); }, Patience)
        || service->state() != QProcess::Running) {
        const QString ended = service->state() != QProcess::NotRunning ? QStringLiteral("it is still running")
                              : service->exitStatus() == QProcess::CrashExit
                                  ? QStringLiteral("it crashed")
                                  : QStringLiteral("it ended with %1").arg(service->exitCode());
        qWarning("The cloud service did not come up: %s; it printed: %s", qPrintable(ended),
                 service->readAllStandardOutput().trimmed().constData());
    }
    return service;
}

/// The account module's sign-in form.
inline const QString LoginForm = QStringLiteral("Zlumoaccountsdk_zwebviewcontrol");

/// The id of the user whom the cloud settings hold as signed in; empty for nobody.
inline QString signedInUser()
{
    return zrt::ZArdoCloudSettings().value("userinfo/userid").toString();
}

/// What the shell last heard of the login: "login <user id>", or "login -" for nobody.
inline QString lastLogin(const SuiteRun &run)
{
    const QStringList logins = QString::fromUtf8(readFile(run.path("cloudevents")))
                                   .split('\n', Qt::SkipEmptyParts)
                                   .filter(QRegularExpression("^login "));
    return logins.isEmpty() ? QString() : logins.last();
}

/// Has the shell ask for a sign-in, signs \a account in with the account module's form and waits until the shell has
/// heard of it; the user's id, or empty when that failed.
inline QString signInFromShell(const SuiteRun &run, const QString &account, const QString &password)
{
    placeFile(run.path("cloudrequest"), "login");
    if (!run.await(LoginForm))
        return {};
    for (const auto &[field, text] :
         {std::pair(QString("account"), account), std::pair(QString("password"), password)}) {
        if (!run.click(field))
            return {};
        pressKeys("ctrl+a");
        SuiteRun::type(text);
    }
    if (!run.click("QPushButton", "Sign in"))
        return {};
    const bool heard =
        QTest::qWaitFor([&] { return !run.find(LoginForm) && lastLogin(run) == "login " + signedInUser(); }, Patience);
    return heard ? signedInUser() : QString();
}

/// Signs \a account in from a shell of its own, runs \a whileSignedIn, and ends that shell and the cloud service that
/// it started, so that the account's login lasts into the next start while no service runs; the user's id, or empty
/// when that failed.
inline QString leaveLastingLogin(
    SuiteRun &run, const QString &account, const QString &password,
    const std::function<bool()> &whileSignedIn = [] { return true; })
{
    if (!runCloudService({"account", "add", account}, password.toUtf8() + '\n'))
        return {};
    QProcess *shell = run.start();
    if (!shell || !run.await("ZStartPage"))
        return {};
    const QString user = signInFromShell(run, account, password);
    if (user.isEmpty() || !whileSignedIn() || !run.click("ZDrovCloseButton") || SuiteRun::awaitExit(*shell) != 0
        || !runCloudService({"quit"}))
        return {};
    return QTest::qWaitFor([&] { return run.processes("serve").isEmpty(); }, Patience) ? user : QString();
}

/// Later launches show the account's entry and sign in with the account module.
inline void accountOn()
{
    setSwitches({{"Account", true}, {"AccountSDK", true}});
}

/// Later launches show the account's entry, and keep the tabs that an account pins for its next start.
inline void pinnedTabsOn()
{
    setSwitches(
        {{"Account", true}, {"AccountSDK", true}, {"UseRecoverFixedTabsCfg", true}, {"recoverFixedTabsAbility", true}});
}

/// Types into the account module's form as a user does who starts at once: account, Tab, password, Enter.
inline void typeSignIn(const QString &account, const QString &password)
{
    SuiteRun::type(account);
    pressKeys("Tab");
    SuiteRun::type(password);
    pressKeys("Return");
}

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

/// Signs \a account in as a user of a shell that shows no account yet does: a click on the header's avatar, and the
/// account module's form that it opens.
inline void signInFromAvatar(const SuiteRun &run, const QString &account = QStringLiteral("alice"),
                             const QString &password = QStringLiteral("secret"))
{
    QVERIFY(run.click("ZDrovHeaderAvatar"));
    signInWithLoginForm(run, account, password);
}

/// Launches the shell with \a arguments and signs alice in with the form that its start asks for; the shell, or null
/// when that failed.
inline QProcess *startSignedInWith(SuiteRun &run, const QStringList &arguments)
{
    QProcess &shell = run.launch(arguments);
    signInWithLoginForm(run);
    return QTest::currentTestFailed() ? nullptr : &shell;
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

/// A shell that asks for the forced login, started with \a arguments beside a cloud service with alice's account, and
/// alice signed in through its form; the service, or null when any of it failed.
inline OwnProcess serveAndStartSignedInWith(SuiteRun &run, const QStringList &arguments)
{
    askForForcedLogin();
    OwnProcess service = serveWithAlice(run);
    if (!service || !startSignedInWith(run, arguments))
        return nullptr;
    return service;
}

} // namespace test
