/*
 * Drives the real suite through its failure pages: crashed documents, a vanished file, a missing
 * program, a failed export and the import of old backups. A test makes its own RecoveryRun, whose
 * constructor sets the switches before any shell starts, then acts by clicks, keys and signals and
 * reads the outcome from the screen, the backup folder and the settings. What the suite would open
 * on the desktop goes to a script set up once for the whole class, which notes it in a file in the
 * run's folder. Settings and old backups must be written before the launch that is to find them.
 */
#include "dozovov/services/zbackuprecord.h"
#include "os/programs.h"
#include "os/x11/windows.h"
#include "startup/backupimport/movebackupinfo.h"
#include "support/desktop.h"
#include "support/remoteconfig.h"
#include "support/shell/focuswalk.h"
#include "support/shell/suiterun.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "zrt/settings.h"
#include "zrt/zbackupcenterhelper.h"

#include <csignal>

namespace {

// Goes between a document's name and its extension, as in "a" + BackupMark + "docx". The import
// tells backups by such a name: a plain letter.docx in the same folder is left alone.
constexpr char BackupMark[] = ".0123456789ABCDEF0123456789ABCDEF.20200102030405.";

// QAbstractButton is abstract, so a search for it can only match through the base classes of a
// widget.
constexpr char Button[] = "QAbstractButton";
constexpr char Label[] = "QLabel";
// The backup guide's one button in its title bar, which shows no text.
constexpr char TitleButton[] = "ZGuiderMiniButton";

/// Presses Tab, at most \a presses times, until a widget of the class \a className has the keyboard; whether one has.
bool tabToClass(const test::SuiteRun &run, const QString &className, int presses)
{
    // Looks once more than it presses: with 8 presses there are nine looks, the first before any
    // Tab, so a widget that already has the focus costs no key.
    for (int press = 0; press <= presses; ++press) {
        const test::Seen before = test::focusedWidget(run);
        if (before.classes.contains(className))
            return true;
        if (press == presses)
            break;
        test::pressKeys("Tab");
        // The key is handled in another process, so the next look must wait until the focus has
        // moved. A moment without a focused widget does not count as a move, and a focus that
        // stays where it is ends the search with false.
        const auto moved = [&] {
            const test::Seen now = test::focusedWidget(run);
            return now && (now.rect != before.rect || now.text != before.text);
        };
        if (!QTest::qWaitFor(moved, test::Patience))
            return false;
    }
    return false;
}

/// A run with the newer pages on, whose desktop only notes what it is asked to open.
class RecoveryRun : public test::SuiteRun
{
public:
    RecoveryRun()
        : SuiteRun({"director"})
    {
        test::setSwitches(
            {{"EnableNewExceptionUI", true}, {"MoveBackupFiles", true}, {"CrashCenterWidgetFeedback", true}});
        test::writeRemoteGroup(83836, {{"EnableNewExceptionUI", true}});
    }

    // The request is a file in the run's folder, and its disappearance is the sign that it was
    // taken. That does not say that its effect is on the screen yet, so callers still wait for
    // what they expect to see.
    [[nodiscard]] bool ask(const QJsonObject &request) const
    {
        test::placeFile(path("request"), QJsonDocument(request).toJson());
        return QTest::qWaitFor([this] { return !QFile::exists(path("request")); }, test::Patience);
    }

    /// Fails unless the widget is light in the one skin and dark in the other.
    [[nodiscard]] bool showsInBothSkins(const QString &kind, const QString &picture) const
    {
        // Dark comes first and light last, so the widget is left in the light skin; the import
        // test counts on this.
        for (const bool dark : {true, false}) {
            if (!ask({{"skin", dark ? "2019white_dark" : "2019white"}}))
                return false;
            const test::Seen widget = await(kind);
            const auto matches = [&] {
                // Samples one pixel, 6 to the right of the widget's left edge at half its height.
                // Lightness runs from 0 to 255: a value of 40 is below 128 and matches only the
                // dark skin, 240 only the light one. The screen is grabbed anew at each try, as
                // the repaint may come after the request is taken.
                return (test::grabScreen().pixelColor(widget.rect.left() + 6, widget.rect.center().y()).lightness()
                        < 128)
                       == dark;
            };
            if (!widget || !QTest::qWaitFor(matches, test::Patience))
                return false;
            // Pictures the whole main window if there is one, otherwise the widget alone.
            test::savePicture(test::grabScreen(find("ZDrovMainWindow") ? find("ZDrovMainWindow").rect : widget.rect),
                              picture + (dark ? "-dark" : "-light"));
        }
        return true;
    }

    // Kills the first process of the app. Without one the fallback is INT_MAX, which is beyond any
    // process id on Linux, so the call fails; a fallback of 0 would kill the test's own process
    // group.
    void crash(const QString &app) const { kill(processes("--app=" + app).value(0, INT_MAX), SIGKILL); }
    // The opener adds a line for each call, so the last line is the latest: "/a\n/b\n" gives "/b".
    // Trimming comes first, or the final line break would make the last section empty.
    QString lastOpened() const { return QString(test::readFile(path("opened"))).trimmed().section(u'\n', -1); }
};

// The texts, not the names, of the files at every depth. They are sorted because the iterator
// promises no order, so that whole lists can be compared. Hidden files are left out, and with them
// the dot-named notes that lie beside backups.
QStringList contentsOf(const QString &folder)
{
    QStringList contents;
    for (QDirIterator files(folder, QDir::Files, QDirIterator::Subdirectories); files.hasNext();)
        contents << test::readFile(files.next());
    contents.sort();
    return contents;
}

QStringList backups()
{
    return contentsOf(ZBackupCenterHelper::backupPath());
}

/// The texts of the backups that \a app's list names: a backup is written before the list names it, and a crash
/// brings back only what the list names.
QStringList recordedBackups(const QString &app)
{
    QStringList contents;
    // Iterating the entries yields their values, the backup paths; the keys are the documents.
    for (const QString &backup : ZBackupRecord::read(ZBackupRecord::pathOf(app)).entries)
        contents << test::readFile(backup);
    return contents;
}

} // namespace

class TestRecoveryPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const QString opener = m_tools.filePath("opener");
        // $HOME is expanded when the script runs, not here, so one script serves all runs and
        // writes into the home of the shell that calls it. The quotes keep a path with spaces or
        // angle brackets in one piece.
        test::writeFile(opener, "#!/bin/sh\necho \"$1\" >> \"$HOME/opened\"\n");
        // The shell interpreter has to read the script as well as the system execute it, so both
        // permissions are needed. Write permission is dropped, hence only after the file is
        // written.
        QFile::setPermissions(opener, QFile::ReadOwner | QFile::ExeOwner);
        qputenv("ARDOOFFICE_OPENER", opener.toUtf8());
    }

    void eachCrashPageReloadsItsOwnDocuments()
    {
        RecoveryRun run;
        test::writeFile(run.path("a.docx"), "words");
        test::writeFile(run.path("b.xlsx"), "cells");
        QVERIFY(run.start({"a.docx", "b.xlsx"}) && run.awaitEditing("cells"));
        QVERIFY(run.click("ZDrovTab", "a.docx") && run.awaitEditing("words"));
        // The text goes in front of "words" and is never saved, so "unwords" after the reload can
        // only come from the backup.
        run.type("un");
        E2E_VERIFY(recordedBackups("ardo").contains("unwords"));

        run.crash("ardo");
        QVERIFY(run.await(Label, "Writer Application Interrupted"));
        // The spreadsheet is still editable after the writer's crash, since each app has a process
        // of its own. Its tab must be in front before its own crash page can be seen.
        QVERIFY(run.click("ZDrovTab", "b.xlsx") && run.awaitEditing("cells"));
        run.crash("calq");
        QVERIFY(run.await(Label, "Spreadsheet Application Interrupted"));

        QVERIFY(run.click("ZDrovTab", "a.docx") && run.await(Label, "Writer Application Interrupted"));
        run.savePicture("exception-crash");
        QVERIFY(run.click(Button, "Reload") && run.awaitEditing("unwords"));
        // Enter presses the focused Reload, as a click does.
        QVERIFY(run.click("ZDrovTab", "b.xlsx") && run.await(Label, "Spreadsheet Application Interrupted"));
        QVERIFY(test::tabTo(run, "Reload", 8));
        test::pressKeys("Return");
        QVERIFY(run.awaitEditing("cells"));
    }

    void crashPageSwitchesBackupsOnForRunningProcesses()
    {
        RecoveryRun run;
        // Switched off before the start, so that both document processes begin without backups.
        ZBackupCenterHelper::setEnableBackup(false);
        test::writeFile(run.path("a.docx"), "words");
        test::writeFile(run.path("b.xlsx"), "cells");
        QVERIFY(run.start({"a.docx", "b.xlsx"}) && run.awaitEditing("cells"));
        run.type("new ");
        QVERIFY(run.awaitEditing("new cells") && run.click("ZDrovTab", "a.docx") && run.awaitEditing("words"));
        run.crash("ardo");
        QVERIFY(run.showsInBothSkins("ZExceptionCrashWidgetAdapter", "exception-crash"));
        // Checked only after the crash page has been shown in both skins, which gives a backup
        // written by mistake time to appear.
        QVERIFY(!backups().contains("new cells"));

        QVERIFY(run.click(Button, "Enable Auto Backup"));
        QVERIFY(run.await(Label, "Auto-backup enabled. Recent files can be recovered after crashes."));
        QVERIFY(ZBackupCenterHelper::enableBackup());
        run.savePicture("exception-backup-enabled");
        QVERIFY(run.click(Button, "View Backups"));
        E2E_COMPARE(run.lastOpened(), ZBackupCenterHelper::backupPath());

        // This process was started while backups were off and has not been restarted. The caret
        // still stands after "new ", so typing "er " gives "new er cells", and its backup shows
        // that the running process took up the setting.
        QVERIFY(run.click("ZDrovTab", "b.xlsx") && run.awaitEditing("new cells"));
        run.type("er ");
        E2E_VERIFY(backups().contains("new er cells"));
    }

    void vanishedFileLeadsToItsFolder()
    {
        RecoveryRun run;
        // The name contains markup, which the page's message must keep as it is. The folder of its
        // own tells the file's folder from the run's when the path is opened.
        const QString file = run.path("work/<b>a.docx");
        test::writeFile(file, "words");
        QVERIFY(run.start({file}) && run.awaitEditing("words"));
        run.crash("ardo");
        // The order matters: the file goes only once the crash page is up, and before Reload looks
        // for it.
        QVERIFY(run.await(Button, "Reload") && QFile::remove(file) && run.click(Button, "Reload"));

        QVERIFY(run.await(
            Label,
            "The file \"<b>a.docx\" may have been moved or deleted, or you don't have permission to access it."));
        QVERIFY(run.showsInBothSkins("ZExceptionNotFoundWidgetAdapter", "exception-not-found"));
        QVERIFY(run.click(Button, "Open File Path"));
        E2E_COMPARE(run.lastOpened(), run.path("work"));
        // The crash page lies behind this one, with a link of the same name further left.
        for (const test::Seen &link : run.findAll(Button)) {
            // Clicks every link of that name. A click goes to whatever is on top at that point of
            // the screen, so a covered link cannot take it, and the one in front gets its own.
            if (link.text == "View Backups")
                test::click(link.rect.center());
        }
        E2E_COMPARE(run.lastOpened(), ZBackupCenterHelper::backupPath());
    }

    // The prompt names the product and leads to the folder and the backups; the suite has no app that recovers files,
    // so it offers none.
    void aMissingFileChosenToOpenLeadsToItsFolderAndTheBackups()
    {
        RecoveryRun run;
        QVERIFY(run.start() && run.click("open") && run.await("fileNameEdit"));
        // Typed keys go to the widget with the focus, so a path typed earlier could be lost in
        // part.
        QVERIFY(QTest::qWaitFor([&run] { return run.find("fileNameEdit").is("focused"); }, test::Patience));
        run.type(run.path("gone.docx"));
        test::pressKeys("Return");
        const test::Seen prompt = run.await("ZDrovNotFoundFileDlg");
        QVERIFY(prompt && run.find("ZLiteClickableLabel", "View backups"));
        QCOMPARE(os::windowTitle(prompt.window()), "ARDO Office");
        QVERIFY(!run.find("ZLiteClickableLabel", "Recover file"));
        QVERIFY(run.click("ZLiteClickableLabel", "Open folder"));
        E2E_COMPARE(run.lastOpened(), run.path());
    }

    void missingProgramCannotStart()
    {
        RecoveryRun run;
        // The address is made up here and expected back from the opener, which shows that the
        // button follows the switch.
        test::setSwitches({{"NewAllLaunchFailHelpLink", QJsonObject{{"url", "https://help.invalid/start"}}}});
        run.uninstall(os::programName(os::Program::Document));
        test::writeFile(run.path("a.docx"), "words");
        QVERIFY(run.start({"a.docx"}) && run.await(Label, "Writer Document Temporarily Unavailable"));
        QVERIFY(run.showsInBothSkins("ZExceptionLaunchFailAdapter", "exception-cannot-start"));
        QVERIFY(!run.find(Button, "Reload") && run.click(Button, "More Solutions"));
        E2E_COMPARE(run.lastOpened(), "https://help.invalid/start");
    }

    void failedExportCanBeRetried()
    {
        RecoveryRun run;
        test::writeFile(run.path("a.pdf"), "%PDF-1.4");
        QVERIFY(run.start({"a.pdf"}));
        E2E_VERIFY(run.find("DocumentView"));
        // The state serves both as the page to ask for and as the name of its pictures. The skin
        // changes use the same request file, which is free again because each request is waited
        // for.
        const auto show = [&run](const QString &state) {
            return run.ask({{"filePath", run.path("a.pdf")},
                            {"isNewPage", true},
                            {"from", "tester"},
                            {"source", "rightmenu2pdf"},
                            {"widgetType", state}})
                   && run.showsInBothSkins("ZDrovCustomWidget", state);
        };
        QVERIFY(show("export") && run.find(Label, "Converting to PDF…") && run.find(Label, "a.pdf"));
        QVERIFY(show("pluginloadfailed") && show("exportfailed"));
        QVERIFY(run.click(Button, "Retry"));
        // "tester" is the "from" of the request, carried through to the retry. The whole file is
        // compared, so a second retry would fail the test.
        E2E_COMPARE(test::readFile(run.path("extended")), "exportpdf tester retryexportpdf\n");
    }

    void oldBackupsAloneAreImportedOnceAndAFailureLosesNone()
    {
        RecoveryRun run;
        const QString old = run.path("old");
        test::writeFile(old + "/a" + BackupMark + "docx", "first");
        test::writeFile(old + "/letter.docx", "own");
        test::writeFile(old + "/sub/b" + BackupMark + "xlsx", "second");
        zrt::ZCommonSettings().setValue("Backup/ArdoOldAutoRecoverFilePath", old);
        // A file takes the name of the folder that sub/b needs among the backups, so the import
        // cannot finish, although the backup at the top level has nothing in its way.
        const QString obstacle = ZBackupCenterHelper::backupPath() + "/sub";
        test::writeFile(obstacle, "no folder");
        const auto quit = [&run](QProcess &shell) {
            return run.await("ZStartPage") && run.click("ZDrovCloseButton") && run.awaitExit(shell) == 0;
        };

        QProcess &failing = run.launch();
        QVERIFY(run.showsInBothSkins("ZDrovConfigGuiderDlg", "import-found"));
        // In the light skin, the last one shown, the accent of the focus would vanish on OK.
        const QRect guide = run.find("ZDrovConfigGuiderDlg").rect;
        // Off the guide, so that no button is drawn as hovered during the walk.
        test::movePointer(guide.bottomRight() + QPoint(10, 10));
        const test::FocusWalk walk = test::walkFocus(run, guide, 6);
        QVERIFY2(walk.failure.isEmpty(), qPrintable(walk.failure));
        // The title button has no text, so the walk lists it by its class name.
        QVERIFY2(walk.stops.contains("OK") && walk.stops.contains(TitleButton), qPrintable(walk.stops.join(", ")));
        QCOMPARE(os::windowTitle(run.find("ZDrovConfigGuiderDlg").window()), "ARDO Office");
        QVERIFY(run.click(Button, "OK") && run.await(Label, "Import Failed"));
        QVERIFY(run.showsInBothSkins("ZDrovConfigGuiderDlg", "import-failed"));
        QCOMPARE(contentsOf(old), QStringList({"first", "own", "second"}));
        // "no folder" is the obstacle's own text: nothing else is left among the backups, not even
        // the first file, which could have been moved.
        QCOMPARE(backups(), QStringList("no folder"));
        // Once the work is over the title button closes the guide, which the keys leave to the page's own Close.
        const test::FocusWalk failedWalk = test::walkFocus(run, run.find("ZDrovConfigGuiderDlg").rect, 6);
        QVERIFY2(failedWalk.failure.isEmpty(), qPrintable(failedWalk.failure));
        QVERIFY2(!failedWalk.stops.contains(TitleButton), qPrintable(failedWalk.stops.join(", ")));
        QVERIFY2(test::tabTo(run, "Close", 8), qPrintable(run.describeScreen()));
        test::pressKeys("Return");
        E2E_VERIFY(!run.find("ZDrovConfigGuiderDlg"));
        // The first shell has to be gone, as a launch beside a running one can hand itself over
        // instead of starting afresh.
        QVERIFY(quit(failing));

        QVERIFY(QFile::remove(obstacle));
        QProcess &succeeding = run.launch();
        QVERIFY(run.click(Button, "OK") && run.await(Label, "Import Completed"));
        QVERIFY(run.showsInBothSkins("ZDrovConfigGuiderDlg", "import-done"));
        QCOMPARE(contentsOf(old), QStringList("own"));
        QCOMPARE(backups(), QStringList({"first", "second"}));
        QVERIFY(run.click(Button, "Done") && quit(succeeding));

        // Placed after a completed import, this backup has the right name and folder, yet the next
        // start must leave it there.
        test::writeFile(old + "/late" + BackupMark + "docx", "late");
        QVERIFY(run.start());
        QCOMPARE(contentsOf(old), QStringList({"late", "own"}));
    }

    // While the guide waits to start, Space on its title button, which the keys alone reach, minimises it.
    void theKeysAloneMinimiseTheGuide()
    {
        RecoveryRun run;
        test::writeFile(run.path("old/a") + BackupMark + "docx", "first");
        // A second source of old folders: this setting holds a list, while
        // Backup/ArdoOldAutoRecoverFilePath holds a single path.
        zrt::ZCommonSettings().setValue("Backup/AutoRecoverFilePathHis", QStringList(run.path("old")));
        run.launch();
        QVERIFY(run.await("ZDrovConfigGuiderDlg"));
        // Taken while the guide is still shown, so that its state can be asked for by id once it
        // is minimised.
        const quint32 guide = run.find("ZDrovConfigGuiderDlg").window();
        QVERIFY2(tabToClass(run, TitleButton, 8), qPrintable(run.describeScreen()));
        QVERIFY(!os::isWindowMinimized(guide));
        test::pressKeys("space");
        QVERIFY(QTest::qWaitFor([guide] { return os::isWindowMinimized(guide); }, test::Patience));
        QCOMPARE(contentsOf(run.path("old")), QStringList("first"));
    }

    void decliningTheImportKeepsTheFiles()
    {
        RecoveryRun run;
        test::writeFile(run.path("old/a") + BackupMark + "docx", "first");
        zrt::ZCommonSettings().setValue("Backup/AutoRecoverFilePathHis", QStringList(run.path("old")));
        run.launch();
        QVERIFY(run.click(Button, "Don't show migration reminders again and keep the existing backup files."));
        // Escape must not close the guide, or the click on OK that follows would find nothing.
        test::pressKeys("Escape");
        QVERIFY(run.click(Button, "OK") && run.await("ZStartPage"));
        // Done means that the question is settled, not that files were moved: the backup is still
        // in its old folder.
        QCOMPARE(readMoveBackupInfo().flag, MoveBackupInfo::Done);
        QCOMPARE(contentsOf(run.path("old")), QStringList("first"));
    }

    // Without the guide's library a start that finds old backups goes on to the start page, leaves them where they are
    // and does not count them as moved, so that a later start offers them again.
    void aStartWithoutTheGuideKeepsTheOldBackups()
    {
        RecoveryRun run;
        test::writeFile(run.path("old/a") + BackupMark + "docx", "first");
        zrt::ZCommonSettings().setValue("Backup/AutoRecoverFilePathHis", QStringList(run.path("old")));
        run.uninstall("libzdrovbackupguide.so");
        QProcess *shell = run.start();
        QVERIFY(shell && run.await("ZStartPage"));
        QVERIFY(!run.find("ZDrovConfigGuiderDlg"));
        QCOMPARE(contentsOf(run.path("old")), QStringList("first"));
        QCOMPARE(readMoveBackupInfo().flag, MoveBackupInfo::Undecided);
        QVERIFY(run.click("ZDrovCloseButton"));
        QCOMPARE(run.awaitExit(*shell), 0);
    }

private:
    // A member, so that the opener outlives initTestCase and is there for every test; the folder
    // is removed with the object.
    QTemporaryDir m_tools;
};

DROV_GUI_TEST_MAIN(TestRecoveryPages)
#include "tst_recoverypages.moc"
