#include "mainwindow/zdrovmainwindow.h"
#include "support/files.h"
#include "support/peer.h"
#include "support/recorded.h"
#include "support/shell/shellapplication.h"
#include "support/testmain.h"
#include "zrt/settings.h"
#include "zrt/zbackupcenterhelper.h"

#include <QtTest>

class QuitClearingTest : public QObject
{
    Q_OBJECT

private slots:
    // Old backups are cleared once the last window has gone, and only after the channel of later launches is closed:
    // a launch meanwhile starts an instance of its own instead of handing its command to one that is ending.
    void clearsOldBackupsOnceLaterLaunchesNoLongerReachTheShell()
    {
        zrt::ZCommonSettings().remove("LastClearBKTime");
        const QString document = QStringLiteral("/docs/report.ardo");
        const QString backup =
            ZBackupCenterHelper::backupPath() + '/'
            + ZBackupCenterHelper::encodeBackupFileName(document, QDateTime::currentDateTime().addDays(-200));
        test::writeFile(backup, "changes");
        QVERIFY(ZBackupCenterHelper::recordOriginalFilePath(backup, document));
        bool channelClosed = false;
        int clearings = 0;
        ZBackupCenterHelper::setBeforeOriginForgotten([&] {
            ++clearings;
            channelClosed = test::logText().contains("stopCheckMsgTimer");
        });

        const QPointer<ZDrovMainWindow> window = drovApp->newDrovMainWindow();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window, test::Patience));
        window->close();
        QTRY_VERIFY_WITH_TIMEOUT(!window, test::Patience);
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(backup), test::Patience);
        ZBackupCenterHelper::setBeforeOriginForgotten({});
        QCOMPARE(clearings, 1);
        QVERIFY(channelClosed);
        QVERIFY(ZBackupCenterHelper::getPdfOriginalFilePath(backup).isEmpty());
    }
};

DROV_APP_TEST_MAIN(QuitClearingTest, test::QuittingShellApplication)
#include "tst_quitclearing.moc"
