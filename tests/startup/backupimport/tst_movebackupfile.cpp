/*
 * Takes the backup guide through real moves of files. One test closes it midway and checks what is
 * left on disk and in the record of the move; the other follows the keyboard focus as the move
 * ends. Both first write backup files, store the old folder in the settings and record a started
 * move under this process's id, then press the guide's own buttons. Their slots on progressChanged
 * run in the thread that emits it, which lets them set the pace of the move.
 */
#include "dozovov/services/backupmigrationservice.h"
#include "startup/backupimport/movebackupinfo.h"
#include "startup/backupimport/zdrovconfigguiderdlg.h"
#include "support/files.h"
#include "support/peer.h"
#include "support/testmain.h"
#include "zrt/settings.h"
#include "zrt/zbackupcenterhelper.h"

#include <QAbstractButton>
#include <QDir>
#include <QMessageBox>
#include <QProgressBar>
#include <QSemaphore>
#include <QtTest>

#include <optional>

namespace {

// Brings its own dots at both ends, so that "/f0", the mark and "docx" simply join into a file
// name.
constexpr char BackupMark[] = ".0123456789ABCDEF0123456789ABCDEF.20200102030405.";

// Goes by the qtspyName property and returns null if no button carries the name. Callers that
// click at once rely on the button being there.
QAbstractButton *buttonNamed(const QWidget *within, const char *name)
{
    for (QAbstractButton *button : within->findChildren<QAbstractButton *>()) {
        if (button->property("qtspyName") == name)
            return button;
    }
    return nullptr;
}

} // namespace

class TestMoveBackupFile : public QObject
{
    Q_OBJECT

private slots:
    // A guide left with "Yes" while it moves stops the move after the file that it is at, removes the copies, keeps
    // the originals, and records the move as failed, so that a later start offers it again.
    void aMoveLeftMidwayStopsAndIsRecordedAsFailed()
    {
        constexpr int Files = 60;
        constexpr int MsPerFile = 50;
        const QString old = QDir::homePath() + "/old";
        QStringList originals;
        for (int file = 0; file < Files; ++file) {
            originals << old + QStringLiteral("/f%1").arg(file) + BackupMark + "docx";
            test::writeFile(originals.last(), "changes");
        }
        zrt::ZCommonSettings().setValue("Backup/ArdoOldAutoRecoverFilePath", old);
        writeMoveBackupInfo({MoveBackupInfo::Started, QString::number(QCoreApplication::applicationPid())});
        // A slow disk.
        int moved = 0;
        // The direct connection makes the emitting thread sleep, and so slows the move itself; a
        // queued one would only delay the test.
        const auto slow = connect(
            ZBackupMigration::BackupMigrationService::instance(),
            &ZBackupMigration::BackupMigrationService::progressChanged, this,
            [&moved](int done) {
                moved = done;
                QThread::msleep(MsPerFile);
            },
            Qt::DirectConnection);

        // Held in an optional, so that reset() can destroy the guide while the clock runs and the
        // time measured includes its destruction.
        std::optional<ZDrovConfigGuiderDlg> guide;
        guide.emplace(ZDrovConfigGuiderDlg::NoHistory);
        guide->init({old});
        guide->show();
        QVERIFY(QTest::qWaitForWindowExposed(&*guide, test::Patience));
        buttonNamed(&*guide, "configGuiderDlg_foundBackup_ok")->click();
        const QProgressBar *progress = guide->findChild<QProgressBar *>();
        // Leaves only after progress has been shown, so that the move is really under way when the
        // guide is closed.
        QTRY_VERIFY_WITH_TIMEOUT(progress && progress->isVisible() && progress->value() > 0, test::Patience);

        QElapsedTimer leaving;
        // Set before close(), which does not return while its message box is asking. The timer
        // fires in the event loop of that box and presses "Yes".
        QTimer::singleShot(0, this, [] {
            for (QWidget *window : QApplication::topLevelWidgets()) {
                if (auto *box = qobject_cast<QMessageBox *>(window))
                    buttonNamed(box, "configGuiderDlg_closeTip_yesBtn")->click();
            }
        });
        leaving.start();
        guide->close();
        QCOMPARE(guide->result(), int(QDialog::Rejected));
        guide.reset();
        const qint64 left = leaving.elapsed();
        // The service outlives this test, and the lambda refers to a local variable, so the
        // connection must end here.
        disconnect(slow);
        qInfo("left after %d of %d files, in %lld ms", moved, Files, left);

        // All 60 files at 50 ms each would take at least 3000 ms. Fewer than 30 files and less
        // than 1500 ms show that the rest was not waited for.
        QVERIFY2(moved < Files / 2 && left < Files * MsPerFile / 2,
                 qPrintable(QString("%1 of %2 files in %3 ms").arg(moved).arg(Files).arg(left)));
        QCOMPARE(readMoveBackupInfo().flag, MoveBackupInfo::Failed);
        for (const QString &original : qAsConst(originals))
            QCOMPARE(test::readFile(original), QByteArray("changes"));
        QVERIFY(QDir(ZBackupCenterHelper::backupPath()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

    // The button that tucks the guide away holds the keys while the files move; as the guide ends it is the title's
    // close button, which the keys pass, and they go on to the finished page's own button.
    void theKeysLeaveTheTuckingButtonAsTheGuideEnds()
    {
        const QString old = QDir::homePath() + "/few";
        test::writeFile(old + "/f" + BackupMark + "docx", "changes");
        zrt::ZCommonSettings().setValue("Backup/ArdoOldAutoRecoverFilePath", old);
        writeMoveBackupInfo({MoveBackupInfo::Started, QString::number(QCoreApplication::applicationPid())});
        QSemaphore release;
        // Each report waits for a permit in the emitting thread, so the move stands still until
        // the test releases some. The time limit keeps a failed test from blocking that thread for
        // good.
        const auto held = connect(
            ZBackupMigration::BackupMigrationService::instance(),
            &ZBackupMigration::BackupMigrationService::progressChanged, this,
            [&release](int) { release.tryAcquire(1, test::Patience); }, Qt::DirectConnection);

        ZDrovConfigGuiderDlg guide(ZDrovConfigGuiderDlg::NoHistory);
        guide.init({old});
        guide.show();
        QVERIFY(QTest::qWaitForWindowActive(&guide, test::Patience));
        buttonNamed(&guide, "configGuiderDlg_foundBackup_ok")->click();
        QAbstractButton *tuck = buttonNamed(&guide, "configGuiderDlg_minBtn");
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), tuck, test::Patience);
        QTest::keyClick(tuck, Qt::Key_Space);
        QTRY_VERIFY(guide.isMinimized());
        // Many more permits than the move of one file should need, so that no later report has to
        // wait.
        release.release(1000);
        QAbstractButton *done = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((done = buttonNamed(&guide, "configGuiderDlg_finish_doneBtn")) && done->isVisible(),
                                 test::Patience);
        disconnect(held);
        QCOMPARE(tuck->focusPolicy(), Qt::NoFocus);
        // The guide was minimized when the move ended. Its window must be active again before
        // focusWidget() can name the button that has the keys.
        guide.showNormal();
        guide.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&guide, test::Patience));
        QTRY_COMPARE(QApplication::focusWidget(), done);
        // Two steps, each checked, so that the former tucking button is not merely missed by the
        // first.
        QTest::keyClick(&guide, Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != tuck);
        QTest::keyClick(&guide, Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != tuck);
    }
};

DROV_GUI_TEST_MAIN(TestMoveBackupFile)
#include "tst_movebackupfile.moc"
