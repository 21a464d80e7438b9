#include "backup/zdrovworkareamanagerproxy.h"
#include "support/shell/shellapplication.h"
#include "support/switches.h"
#include "support/testmain.h"

class WorkAreaProxyTest : public QObject
{
    Q_OBJECT

private slots:
    void claimsWorkAreasUnlessASuiteProgramHasThem_data()
    {
        QTest::addColumn<QString>("holder");
        QTest::addColumn<bool>("claimed");
        QTest::newRow("suite program") << "calq" << false;
        QTest::newRow("other program") << "editor" << true;
    }

    void claimsWorkAreasUnlessASuiteProgramHasThem()
    {
        QFETCH(QString, holder);
        QFETCH(bool, claimed);
        test::setSwitches({{"DelayUpdateCrossTerminalPanelEntry", true}});
        const QTemporaryDir folder;
        QVERIFY(QFile::copy(QStandardPaths::findExecutable("cat"), folder.filePath(holder)));
        QProcess process;
        process.start(folder.filePath(holder), QStringList());
        QVERIFY(process.waitForStarted());
        const qint64 holderPid = process.processId();

        ZDrovWorkAreaManagerProxy *proxy = ZDrovWorkAreaManagerProxy::instance();
        proxy->saveKeyValue("isEnable", true);
        proxy->saveKeyValue("ActivePid", holderPid);
        proxy->delayInit();
        process.close();
        QCOMPARE(proxy->isEnable(), claimed);
        QCOMPARE(proxy->loadValue("ActivePid", 0).toLongLong(),
                 claimed ? QCoreApplication::applicationPid() : holderPid);

        // The plug-in is not installed, so the answers are the same either way.
        QVERIFY(proxy->checkSettingDataGroupId("any"));
        QVERIFY(!proxy->popupWorkAreasWidget(nullptr, {}));
    }
};

DROV_APP_TEST_MAIN(WorkAreaProxyTest, test::ShellApplication)
#include "tst_workareaproxy.moc"
