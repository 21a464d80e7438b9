#include "standinprocess.h"

#include "support/eventually.h"
#include "support/testmain.h"

#include <sys/wait.h>
#include <unistd.h>

using Proxy = ZDrovClientProcessProxy;

namespace {

constexpr char Token[] = "token-of-the-launcher";
qint64 vanishedPid = 0;

/// The id of a process that has ended and been reaped, so that no handle on it can be had.
qint64 endedProcessId()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

} // namespace

// A launcher that has named a spreadsheet process for the shell which is gone before the shell can take it.
void GetHostInterface(IZHostInterface **host)
{
    *host = &test::launcher();
    if (vanishedPid != 0)
        return;
    test::installDocumentProgram();
    vanishedPid = endedProcessId();
    IZBootAccelerator *accelerator = (*host)->bootAccelerator();
    accelerator->setParameter(LauncherParameter::PipeToken, Token);
    accelerator->setParameter(LauncherParameter::PrestartedApp, "calq");
    accelerator->setParameter(LauncherParameter::PrestartedAppPid, QString::number(vanishedPid));
}

class TestVanishedPrestart : public QObject
{
    Q_OBJECT

private slots:
    void aProcessThatIsGoneLeavesThePagesAProcessOfTheirOwn()
    {
        QVERIFY(!os::isProcessAlive(vanishedPid));
        ZDrovClientProcessManager *manager = test::processManager();
        Proxy *proxy = manager->getClientProcessProxy(ZDrovPage::pageCalq);
        QCOMPARE(proxy->status(), Proxy::StatusNone);
        QCOMPARE(proxy->prestartType(), Proxy::PreStartNone);
        QVERIFY(proxy->clientPid() != vanishedPid);
        // The server listens under the launcher's token all the same.
        QCOMPARE(manager->getPipeToken(), Token);

        QVERIFY(proxy->create());
        QVERIFY(proxy->isCreateStarting());
        QVERIFY(proxy->clientPid() > 0 && proxy->clientPid() != vanishedPid);
        test::StandInConnection connection(proxy);
        EVENTUALLY(proxy->isValid());
        BECOMES(connection.requests->commandLines, 1);
    }
};

DROV_APP_TEST_MAIN(TestVanishedPrestart, test::ShellApplication)
#include "tst_vanishedprestart.moc"
