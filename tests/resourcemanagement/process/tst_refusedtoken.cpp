/*
 * Checks that the shell gives up a prestarted writer when the pipe token it was launched under is
 * already in use, and goes on under another token with a process of its own. GetHostInterface()
 * sets the scene by occupying the token, launching the process and naming both in the launcher's
 * parameters. The test then asks the process manager for a proxy and compares it with the pid
 * saved here.
 */
#include "standinprocess.h"

#include "os/localsocket.h"
#include "support/eventually.h"
#include "support/testmain.h"

using Proxy = ZDrovClientProcessProxy;

namespace {

constexpr char Token[] = "token-that-another-holds";
int prestartedPid = 0;
bool tokenTaken = false;

} // namespace

// A launcher that has started the writer together with the shell, under a token that another program listens to.
void GetHostInterface(IZHostInterface **host)
{
    *host = &test::launcher();
    if (prestartedPid != 0)
        return;
    // Static, so that the token stays occupied after this call; a plain local would be gone when
    // the function returns.
    static const os::LocalListener squatter(Token);
    tokenTaken = squatter.isListening();
    IZBootAccelerator *accelerator = (*host)->bootAccelerator();
    test::installDocumentProgram();
    accelerator->setParameter(LauncherParameter::PipeToken, Token);
    prestartedPid = accelerator->launchClient("ardo", PrestartedByLauncher);
    accelerator->setParameter(LauncherParameter::PrestartedApp, "ardo");
    accelerator->setParameter(LauncherParameter::PrestartedAppPid, QString::number(prestartedPid));
}

class TestRefusedToken : public QObject
{
    Q_OBJECT

private slots:
    void aProcessThatCannotReachTheServerIsReplaced()
    {
        QVERIFY(tokenTaken);
        ZDrovClientProcessManager *manager = test::processManager();
        Proxy *proxy = manager->getClientProcessProxy(ZDrovPage::pageArdo);
        QVERIFY(manager->getPipeToken() != Token);
        QVERIFY(proxy->clientPid() != prestartedPid && proxy->clientPid() > 0);
        QCOMPARE(proxy->prestartType(), Proxy::PreStartNone);
        QVERIFY(proxy->isCreateStarting());
        EVENTUALLY(!os::isProcessAlive(prestartedPid));

        test::StandInConnection connection(proxy);
        EVENTUALLY(proxy->isValid());
        BECOMES(connection.requests->commandLines, 1);
    }
};

DROV_APP_TEST_MAIN(TestRefusedToken, test::ShellApplication)
#include "tst_refusedtoken.moc"
