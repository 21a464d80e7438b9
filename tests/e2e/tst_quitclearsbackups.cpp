#include "dozovov/services/zbackuprecord.h"
#include "os/x11/windows.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/peer.h"
#include "support/shell/suiterun.h"
#include "support/testmain.h"
#include "zrt/settings.h"
#include "zrt/zbackupcenterhelper.h"

#include <QDir>

#include <csignal>

// Old backups are cleared as the shell ends, however its last window goes: with its close button, through the window
// manager, or by a quit that asks every window, as the system's request to end does. A backup that the list of
// unsaved documents names stays, however old.

namespace {

constexpr int Documents = 40;
constexpr int BackupsPerDocument = 3;
constexpr int DaysOld = 200;

/// Backups of many documents, all long past the time that they are kept.
QStringList writeOldBackups()
{
    const QString folder = ZBackupCenterHelper::defaultBackupPath();
    QDir().mkpath(folder);
    QStringList paths;
    const QDateTime old = QDateTime::currentDateTime().addDays(-DaysOld);
    for (int document = 0; document < Documents; ++document) {
        for (int backup = 0; backup < BackupsPerDocument; ++backup) {
            const QString path = folder + '/'
                                 + ZBackupCenterHelper::encodeBackupFileName(
                                     QStringLiteral("/docs/report%1.ardo").arg(document), old.addSecs(-backup));
            test::writeFile(path, "changes");
            paths << path;
        }
    }
    return paths;
}

int remaining(const QStringList &paths)
{
    return int(std::count_if(paths.begin(), paths.end(), [](const QString &path) { return QFile::exists(path); }));
}

} // namespace

class TestQuitClearsBackups : public QObject
{
    Q_OBJECT

private slots:
    void oldBackupsGoAsTheShellEnds_data()
    {
        QTest::addColumn<QString>("how");
        for (const char *how : {"close button", "window manager", "quit signal", "hang-up signal"})
            QTest::newRow(how) << how;
    }

    void oldBackupsGoAsTheShellEnds()
    {
        QFETCH(QString, how);
        test::SuiteRun run;
        zrt::ZCommonSettings().remove("LastClearBKTime");
        const QStringList backups = writeOldBackups();
        QProcess *shell = run.start();
        QVERIFY(shell);
        QCOMPARE(remaining(backups), backups.size());
        if (how == "close button")
            QVERIFY(run.click("ZDrovCloseButton"));
        else if (how == "window manager") {
            // The window manager closes the window that the keys are in: the shell's, once it has them.
            E2E_COMPARE(os::windowProcessId(os::activeWindow()), shell->processId());
            test::pressKeys("alt+F4");
        } else
            QVERIFY(test::signalProcess(*shell, how == "quit signal" ? SIGTERM : SIGHUP));
        QCOMPARE(test::SuiteRun::awaitExit(*shell), 0);
        QCOMPARE(remaining(backups), 0);
        QVERIFY(QDateTime::fromString(zrt::ZCommonSettings().value("LastClearBKTime").toString(), "yyyy-MM-dd hh:mm:ss")
                    .isValid());
    }

    // The unsaved changes of a shell that was killed long ago, while another shell ran on: the list names their backup,
    // the later of the document's two, which is older than backups are kept. It outlasts the clearing at the end of a
    // shell that has not opened the document, and the document comes back with its changes when it is opened.
    void aListedBackupStaysHoweverOld()
    {
        test::SuiteRun run;
        zrt::ZCommonSettings().remove("LastClearBKTime");
        const QString document = run.path("kept.docx");
        test::writeFile(document, "saved");
        const QString folder = ZBackupCenterHelper::defaultBackupPath();
        QDir().mkpath(folder);
        const QDateTime old = QDateTime::currentDateTime().addDays(-DaysOld);
        const QString listed = folder + '/' + ZBackupCenterHelper::encodeBackupFileName(document, old);
        const QString older = folder + '/' + ZBackupCenterHelper::encodeBackupFileName(document, old.addDays(-1));
        test::writeFile(listed, "unsaved saved");
        test::writeFile(older, "older saved");
        QProcess ended;
        ended.start("true", QStringList());
        QVERIFY(ended.waitForFinished());
        QVERIFY(ZBackupRecord::store(ZBackupRecord::pathOf("ardo"), {{document, listed}},
                                     {{document, ZBackupRecord::Owner{ended.processId(), "ardo"}}}));

        QProcess *shell = run.start();
        QVERIFY(shell);
        QVERIFY(run.click("ZDrovCloseButton"));
        QCOMPARE(test::SuiteRun::awaitExit(*shell), 0);
        QVERIFY(!QFile::exists(older));
        QVERIFY(QFile::exists(listed));

        QVERIFY(run.start({document}));
        QVERIFY(run.awaitEditing("unsaved saved"));
    }
};

DROV_GUI_TEST_MAIN(TestQuitClearsBackups)

#include "tst_quitclearsbackups.moc"
