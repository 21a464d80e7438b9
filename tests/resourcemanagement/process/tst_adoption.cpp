#include "standinprocess.h"

#include "support/eventually.h"
#include "support/testmain.h"

using Proxy = ZDrovClientProcessProxy;

namespace {

constexpr char Token[] = "token-of-the-launcher";
int prestartedPid = 0;

} // namespace

// A launcher that has started the spreadsheet together with the shell.
void GetHostInterface(IZHostInterface **host)
{
    *host = &test::launcher();
    // Later calls find the pid set and must not launch a second process.
    if (prestartedPid != 0)
        return;
    IZBootAccelerator *accelerator = (*host)->bootAccelerator();
    test::installDocumentProgram();
    accelerator->setParameter(LauncherParameter::PipeToken, Token);
    prestartedPid = accelerator->launchClient("calq", Proxy::PreStartByLauncher);
    accelerator->setParameter(LauncherParameter::PrestartedApp, "calq");
    accelerator->setParameter(LauncherParameter::PrestartedAppPid, QString::number(prestartedPid));
}

class TestAdoption : public QObject
{
    Q_OBJECT

private slots:
    void takesOverTheLaunchersProcess()
    {
        ZDrovClientProcessManager *manager = test::processManager();
        Proxy *proxy = manager->getClientProcessProxy(ZDrovPage::pageCalq);
        QCOMPARE(proxy->clientPid(), prestartedPid);
        QCOMPARE(proxy->prestartType(), Proxy::PreStartByLauncher);
        QCOMPARE(manager->getPipeToken(), Token);
        QVERIFY(!proxy->isValid());

        // With one application prestarted by the launcher, a request to prestart another starts
        // nothing.
        manager->prestartClient(ZDrovPage::pageArdo);
        QCOMPARE(manager->getClientProcessProxy(ZDrovPage::pageArdo)->status(), Proxy::StatusNone);

        test::StandInConnection connection(proxy);
        EVENTUALLY(proxy->isValid());
        BECOMES(connection.requests->commandLines, 1);
        QSignalSpy ends(proxy, &Proxy::applicationDestroyed);
        connection.close();
        test::killProcess(proxy);
        BECOMES(ends.size(), 1);
        QCOMPARE(proxy->prestartType(), Proxy::PreStartNone);
    }
};

DROV_APP_TEST_MAIN(TestAdoption, test::ShellApplication)
#include "tst_adoption.moc"
