#include "os/paths.h"
#include "servedcloud.h"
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

enum Others { Group = 1, World = 2 };

mode_t modeOf(const QString &path)
{
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & ACCESSPERMS : 0;
}

/// Which of the users other than the owner the mode gives \a permission: S_IRUSR or S_IXUSR.
int grantedToOthers(const QString &path, mode_t permission)
{
    const mode_t mode = modeOf(path);
    return (mode & (permission >> 3) ? Group : 0) | (mode & (permission >> 6) ? World : 0);
}

/// Every file below the user's four folders that another user can reach and read, with its mode. The four folders
/// themselves count as open, as they may well be; the suite's folders within them do not.
QStringList openToOthers(test::SuiteRun &run)
{
    QStringList found;
    for (const char *variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
        const QDir root(run.environment().value(variable));
        for (QDirIterator files(root.path(), QDir::Files | QDir::Hidden | QDir::NoSymLinks,
                                QDirIterator::Subdirectories);
             files.hasNext();) {
            const QString path = files.next();
            // A lock file lives only while its file is written, and holds a process id and the program's and the
            // host's names, none of the user's.
            if (path.endsWith(".lock"))
                continue;
            int reach = grantedToOthers(path, S_IRUSR);
            for (QString folder = QFileInfo(path).path(); reach && folder.size() > root.path().size();
                 folder = QFileInfo(folder).path())
                reach &= grantedToOthers(folder, S_IXUSR);
            if (reach)
                found << QString("%1 %2").arg(modeOf(path), 3, 8).arg(root.relativeFilePath(path));
        }
    }
    return found;
}

QStringList backups()
{
    QStringList contents;
    for (QDirIterator files(ZBackupCenterHelper::backupPath(), QDir::Files); files.hasNext();)
        contents << test::readFile(files.next());
    return contents;
}

/// The files that name the documents of the backups, one for each document.
QStringList originFiles()
{
    return QDir(ZBackupCenterHelper::defaultBackupPath()).entryList({".*.origin"}, QDir::Files | QDir::Hidden);
}

} // namespace

class TestPrivateState : public QObject
{
    Q_OBJECT

private slots:
    // A run that saves, closes and backs up documents, loses a document process and then the shell, and starts again.
    void savedStateIsTheUsersAlone()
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
        // The document names its backup's document just after the backup: a kill in between would leave no name.
        E2E_VERIFY(backups().contains("unsaved other") && originFiles().size() == 1);
        for (const qint64 document : run.processes("--app=ardo"))
            ::kill(pid_t(document), SIGKILL);
        QVERIFY(run.await("ZDrovWindowCrashCenterWidget"));
        ::kill(pid_t(shell->processId()), SIGKILL);
        QCOMPARE(run.awaitExit(*shell), -1);

        QVERIFY(run.start());
        // These name documents and where they are.
        const QDir backupFolder(ZBackupCenterHelper::defaultBackupPath());
        const QStringList origins = originFiles();
        QCOMPARE(origins.size(), 1);
        for (const QString &path : {QDir(zrt::dirs::officeData()).filePath("recentfiles.json"),
                                    backupFolder.filePath("rcvr_ardo.ini"), backupFolder.filePath(origins[0])})
            QVERIFY2(modeOf(path) == (S_IRUSR | S_IWUSR), qPrintable(path));
        QCOMPARE(modeOf(backupFolder.path()), S_IRWXU);
        const QStringList open = openToOthers(run);
        QVERIFY2(open.isEmpty(), qPrintable(open.join('\n')));
    }

    // A run that signs in with a lasting login, and opens, changes and saves a cloud document.
    void cloudStateIsTheUsersAlone()
    {
        test::SuiteRun run;
        test::askForForcedLogin();
        test::setSwitches({{"CloudDocs", true}, {"CloudDocOnline", true}});
        const test::OwnProcess service = test::serveWithAlice(run);
        QVERIFY(service && test::startSignedIn(run));
        test::writeFile(run.path("report.docx"), "words");
        const QString fileId = test::cloudServiceOutput({"put", run.path("report.docx")});
        QVERIFY(!fileId.isEmpty());
        QCOMPARE(run.awaitExit(run.launch({test::cloudServiceOutput({"link", fileId})})), 0);
        QVERIFY(run.awaitEditing("words"));
        run.type("cloud ");
        test::pressKeys("ctrl+s");
        E2E_VERIFY(QFile::exists(os::dataDir() + QString("/cloud/store/%1/v2").arg(fileId)));

        const QStringList open = openToOthers(run);
        QVERIFY2(open.isEmpty(), qPrintable(open.join('\n')));
    }
};

DROV_GUI_TEST_MAIN(TestPrivateState)
#include "tst_privatestate.moc"
