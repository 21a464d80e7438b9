#include "os/paths.h"
#include "os/process.h"
#include "os/programs.h"
#include "servedcloud.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/pageserver.h"
#include "support/shell/suiterun.h"
#include "support/testmain.h"
#include "zrt/dirs.h"
#include "zrt/zbackupcenterhelper.h"

#include <QDirIterator>
#include <QScopeGuard>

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

/// What lies below the suite's folders in the user's four, the folders themselves included, and is not the user's
/// alone as such: a folder that is not 0700, anything else that is not 0600. Each with its mode.
QStringList notPrivate(test::SuiteRun &run)
{
    QStringList found;
    for (const char *variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
        const QDir root(run.environment().value(variable));
        const QString suiteFolder = root.filePath("ardooffice");
        QStringList paths{suiteFolder};
        for (QDirIterator entries(suiteFolder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDirIterator::Subdirectories);
             entries.hasNext();)
            paths << entries.next();
        for (const QString &path : qAsConst(paths)) {
            struct stat info;
            if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
                continue;
            // Sockets are files here too. The suite makes no links in its folders.
            const mode_t mode = info.st_mode & ACCESSPERMS;
            if (mode != (S_ISDIR(info.st_mode) ? S_IRWXU : S_IRUSR | S_IWUSR))
                found << QString("%1 $%2/%3").arg(mode, 4, 8, QChar('0')).arg(variable, root.relativeFilePath(path));
        }
    }
    return found;
}

/// The umask of each of the run's live processes, and of the processes below the shell, that is a program of the suite
/// or of its web engine, after the program's name.
QStringList suiteUmasks(const test::SuiteRun &run, qint64 shell)
{
    const QString suiteFolder = QFileInfo(os::programPath(os::Program::Launcher)).path();
    QList<qint64> processes = run.processes();
    for (const qint64 pid : os::processIds()) {
        qint64 parent = os::parentProcessId(pid);
        while (parent > 1 && parent != shell)
            parent = os::parentProcessId(parent);
        if (parent == shell && !processes.contains(pid))
            processes << pid;
    }
    QStringList found;
    for (const qint64 pid : qAsConst(processes)) {
        const QString program = os::processExecutablePath(pid);
        if (!program.startsWith(suiteFolder + '/') && QFileInfo(program).fileName() != "QtWebEngineProcess")
            continue;
        const QByteArray status = test::readFile(QString("/proc/%1/status").arg(pid));
        const int at = status.indexOf("\nUmask:");
        found << QFileInfo(program).fileName() + ' ' + status.mid(at + 1, status.indexOf('\n', at + 1) - at - 1);
    }
    return found;
}

/// Runs the rest of the test under this umask, as a user who has chosen it starts the suite.
auto underUmask(mode_t mask)
{
    const mode_t before = ::umask(mask);
    return qScopeGuard([before] { ::umask(before); });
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
        // A document keeps the mode that its user gave it.
        const mode_t documentMode = S_IRUSR | S_IWUSR | S_IRGRP;
        QCOMPARE(::chmod(QFile::encodeName(run.path("a.docx")).constData(), documentMode), 0);
        QProcess *shell = run.start({"a.docx", "b.docx"});
        QVERIFY(shell && run.awaitEditing("other"));
        QVERIFY(run.click("ZDrovTab", "a.docx") && run.awaitEditing("words"));
        run.type("saved ");
        test::pressKeys("ctrl+s");
        E2E_COMPARE(test::readFile(run.path("a.docx")), "saved words");
        QCOMPARE(modeOf(run.path("a.docx")), documentMode);
        test::pressKeys("ctrl+w");
        E2E_COMPARE(run.tabs(), QStringList{"b.docx"});

        QVERIFY(run.awaitEditing("other"));
        run.type("unsaved ");
        // The document names its backup's document just after the backup: a kill in between would leave no name.
        E2E_VERIFY(backups().contains("unsaved other") && originFiles().size() == 1);
        for (const qint64 document : run.processes("--app=ardo"))
            ::kill(pid_t(document), SIGKILL);
        QVERIFY(run.await("ZDrovWindowCrashCenterWidget"));
        test::signalProcess(*shell, SIGKILL);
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

    // A session under a lax umask: an account signed in with a lasting login, a cloud document opened, changed and
    // saved, a new document saved into the home folder, web pages shown, its folder opened on the desktop, and the
    // shell killed. What the suite keeps is the user's alone, also what an earlier version left open; the document
    // saved is the user's own, with the mode that the umask gives, and so is what the desktop's program creates.
    void aSessionKeepsItsStateToTheUser()
    {
        const auto umask = underUmask(S_IWGRP | S_IWOTH);
        test::SuiteRun run;
        // As an earlier version made them.
        const QString earlier = os::dataDir() + "/tolvane/razizo6/earlier";
        QVERIFY(QDir().mkpath(earlier));
        test::writeFile(earlier + "/state.json", "{}");
        QCOMPARE(modeOf(os::dataDir()), mode_t(0755));
        QCOMPARE(modeOf(earlier + "/state.json"), mode_t(0644));

        const QString opener = run.path("opener");
        test::writeFile(opener, "#!/bin/sh\numask > \"$HOME/opened\"\n");
        QFile::setPermissions(opener, QFile::ReadOwner | QFile::ExeOwner);
        run.environment().insert("ARDOOFFICE_OPENER", opener);
        test::askForForcedLogin();
        test::setSwitches({{"CloudDocs", true}, {"CloudDocOnline", true}});
        const test::OwnProcess service = test::serveWithAlice(run);
        QProcess *shell = service ? test::startSignedIn(run) : nullptr;
        QVERIFY(shell);
        test::writeFile(run.path("report.docx"), "words");
        const QString fileId = test::cloudServiceOutput({"put", run.path("report.docx")});
        QVERIFY(!fileId.isEmpty());
        QCOMPARE(run.awaitExit(run.launch({test::cloudServiceOutput({"link", fileId})})), 0);
        QVERIFY(run.awaitEditing("words"));
        run.type("cloud ");
        test::pressKeys("ctrl+s");
        E2E_VERIFY(QFile::exists(os::dataDir() + QString("/cloud/store/%1/v2").arg(fileId)));

        QVERIFY(run.click("ZDrovNewTabButton") && run.await("ZNewDocsPage"));
        QVERIFY(run.click("new-calq") && run.awaitEditing(""));
        run.type("sum");
        QVERIFY(run.awaitEditing("sum"));
        test::pressKeys("ctrl+s");
        QVERIFY(run.chooseFile("new.xlsx"));
        E2E_COMPARE(test::readFile(run.path("new.xlsx")), "sum");
        QCOMPARE(modeOf(run.path("new.xlsx")), mode_t(0644));

        // A page that leaves a cookie and stored data in the web engine's profile.
        test::PageServer pages;
        pages.addPage("/kept.html", R"(<!doctype html><title>Kept page</title><script>
            document.cookie = "kept=1; max-age=3600"; localStorage.setItem("kept", "1");</script>)");
        const QString link = "plugin://pageBrowser?" + pages.foreignUrl("/kept.html").toEncoded().toBase64();
        QCOMPARE(run.awaitExit(run.launch({link})), 0);
        E2E_VERIFY(run.tabs().contains("Kept page"));
        E2E_VERIFY(QFile::exists(os::dataDir() + "/web/Cookies"));

        const QStringList umasks = suiteUmasks(run, shell->processId());
        for (const char *program : {"ardo ", "zdocument ", "zcloudservice ", "QtWebEngineProcess "})
            QVERIFY2(!umasks.filter(program).isEmpty(), qPrintable(umasks.join('\n')));
        QVERIFY2(umasks.filter("Umask:\t0077").size() == umasks.size(), qPrintable(umasks.join('\n')));
        QVERIFY(run.click("ZDrovTab", "new.xlsx", Qt::RightButton) && run.click("MenuItem", "Open File Location"));
        E2E_COMPARE(test::readFile(run.path("opened")).trimmed(), "0022");
        QCOMPARE(modeOf(run.path("opened")), mode_t(0644));
        test::signalProcess(*shell, SIGKILL);
        QCOMPARE(run.awaitExit(*shell), -1);

        const QStringList loose = notPrivate(run);
        QVERIFY2(loose.isEmpty(), qPrintable(loose.join('\n')));
        const QStringList open = openToOthers(run);
        QVERIFY2(open.isEmpty(), qPrintable(open.join('\n')));
    }
};

DROV_GUI_TEST_MAIN(TestPrivateState)
#include "tst_privatestate.moc"
