#include "support/desktop.h"
#include "support/files.h"
#include "support/shell/suiterun.h"
#include "support/testmain.h"
#include "zrt/dirs.h"
#include "zrt/zbackupcenterhelper.h"

#include <QDirIterator>

#include <csignal>

#include <sys/stat.h>

// What the suite keeps of a user in the user's folders names documents and where they are; no other user may read it.

namespace {

/// Every file below the user's four folders that another user could read or change, with its mode, and the folder of
/// backups, whose entries are named after their documents, if it is.
QStringList openToOthers(test::SuiteRun &run)
{
    QStringList found;
    const auto check = [&found](const QString &path) {
        struct stat info;
        if (::lstat(QFile::encodeName(path).constData(), &info) == 0 && (info.st_mode & (S_IRWXG | S_IRWXO)))
            found << QString("%1 %2").arg(info.st_mode & ACCESSPERMS, 3, 8).arg(path);
    };
    for (const char *variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
        const QString root = run.environment().value(variable);
        for (QDirIterator files(root, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks,
                                QDirIterator::Subdirectories);
             files.hasNext();) {
            check(files.next());
        }
    }
    check(ZBackupCenterHelper::backupPath());
    return found;
}

QStringList backups()
{
    QStringList contents;
    for (QDirIterator files(ZBackupCenterHelper::backupPath(), QDir::Files); files.hasNext();)
        contents << test::readFile(files.next());
    return contents;
}

} // namespace

class TestPrivateState : public QObject
{
    Q_OBJECT

private slots:
    // A run that saves, closes and backs up documents, loses a document process and then the shell, and starts again.
    void theUsersStateIsHisAlone()
    {
        test::SuiteRun run;
        test::writeFile(run.path("a.docx"), "words");
        test::writeFile(run.path("b.docx"), "other");
        QProcess *shell = run.start({"a.docx", "b.docx"});
        QVERIFY(shell && run.awaitEditing("other"));
        QVERIFY(run.click("ZDrovTab", "a.docx") && run.awaitEditing("words"));
        run.type("saved ");
        test::pressKeys("ctrl+s");
        E2E_COMPARE(test::readFile(run.path("a.docx")), "saved words");
        test::pressKeys("ctrl+w");
        E2E_COMPARE(run.tabs(), QStringList{"b.docx"});

        QVERIFY(run.awaitEditing("other"));
        run.type("unsaved ");
        E2E_VERIFY(backups().contains("unsaved other"));
        for (const qint64 document : run.processes("--app=ardo"))
            ::kill(pid_t(document), SIGKILL);
        QVERIFY(run.await("ZDrovWindowCrashCenterWidget"));
        ::kill(pid_t(shell->processId()), SIGKILL);
        QCOMPARE(run.awaitExit(*shell), -1);

        QVERIFY(run.start());
        const QString backupFolder = ZBackupCenterHelper::defaultBackupPath();
        QVERIFY(QFile::exists(QDir(zrt::dirs::officeData()).filePath("recentfiles.json")));
        QVERIFY(QFile::exists(backupFolder + "/rcvr_ardo.ini"));
        QVERIFY(!QDir(backupFolder).entryList({".*.origin"}, QDir::Files | QDir::Hidden).isEmpty());
        const QStringList open = openToOthers(run);
        QVERIFY2(open.isEmpty(), qPrintable(open.join('\n')));
    }
};

DROV_GUI_TEST_MAIN(TestPrivateState)
#include "tst_privatestate.moc"
