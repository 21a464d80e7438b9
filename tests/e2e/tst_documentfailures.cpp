#include "backup/recordedbackup.h"
#include "os/programs.h"
#include "os/x11/windows.h"
#include "support/accessibilitybus.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/shell/focuswalk.h"
#include "support/shell/suiterun.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "util/settings/zdrovsettings.h"
#include "zrt/settings.h"
#include "zrt/zbackupcenterhelper.h"

#include <csignal>
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/stat.h>

namespace {

constexpr char OpenCrashCount[] = "6.0/ardo/Application Settings/OpenFileCrashCnt";

// a.docx open in the writer, which is then stopped; b.docx handed over to it, so that it stays in its loading, and
// c.xlsx handed over after it.
struct WriterStoppedInALoad
{
    test::SuiteRun run;
    QProcess *shell = nullptr;
    pid_t process = 0;

    bool start()
    {
        test::writeFile(run.path("a.docx"), "first");
        test::writeFile(run.path("b.docx"), "second");
        test::writeFile(run.path("c.xlsx"), "third");
        shell = run.start({"a.docx"});
        if (!shell || !run.awaitEditing("first"))
            return false;
        process = pid_t(run.processes("--app=ardo").value(0, INT_MAX));
        const QStringList tabs{"a.docx", "b.docx", "c.xlsx"};
        return test::stopProcess(process) && run.awaitExit(run.launch({"b.docx"})) == 0
               && run.awaitExit(run.launch({"c.xlsx"})) == 0
               && QTest::qWaitFor([&] { return run.tabs() == tabs; }, test::Patience);
    }
};

} // namespace

class TestDocumentFailures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // So that file permissions hold for the programs even when root runs the tests.
        prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE);
        prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH);
    }

    // What is typed after the last backup goes with the process. The page names the time of the backup that Reload
    // File brings back, and the document then says how far the recovered changes go: neither claims more. The changes
    // that the backup holds are kept, though not in the file: the tab still shows them as unsaved, and the backups can
    // be looked at. Enter on the focused Reload File reloads, as a click does; the workbook's process goes on.
    void crashCostsOneReload()
    {
        test::SuiteRun run;
        test::writeFile(run.path("a.docx"), "saved");
        test::writeFile(run.path("b.xlsx"), "cells");
        QVERIFY(run.start({"a.docx", "b.xlsx"}) && run.awaitEditing("cells"));
        QVERIFY(run.click("ZDrovTab", "a.docx") && run.awaitEditing("saved"));
        run.type("un");
        E2E_VERIFY(isBackedUp(run.path("a.docx"), "unsaved"));
        test::pressKeys("ctrl+End");
        run.type(" LAST WORDS");
        kill(run.processes("--app=ardo").value(0, INT_MAX), SIGKILL);

        QVERIFY(run.await("ZDrovWindowCrashCenterWidget"));
        // The process backs up a moment after the typing, so the last words are almost always lost; on a machine slow
        // enough they are in the backup, and the words must then be as true.
        const QString backup = recordedBackupOf("ardo", run.path("a.docx"));
        const QString backedUp = QString::fromUtf8(test::readFile(backup));
        QVERIFY2(backedUp == "unsaved" || backedUp == "unsaved LAST WORDS", qPrintable(backedUp));
        const QString time = ZBackupCenterHelper::backupTimeText(ZBackupCenterHelper::backupTime(backup));
        QVERIFY2(
            time.endsWith(QFileInfo(backup).fileName().section('.', -2, -2).right(6).insert(4, ':').insert(2, ':')),
            qPrintable(time));
        QVERIFY(
            run.await("QLabel", "Your file was automatically saved to the backup folder at " + time
                                    + ". Reload File brings back this backup; changes made after it are not in it."));
        QVERIFY(run.find("QLabel", "We have encountered a problem"));
        QVERIFY(run.find("ZLiteClickableLabel", "View Backup"));
        test::movePointer({0, 0});
        E2E_VERIFY(run.find("ZDrovTab", "a.docx").is("subPageDirty")
                   && showsUnsavedDot(run.find("ZDrovTab", "a.docx")));
        run.savePicture("crash-page");
        QVERIFY(run.click("ZDrovTab", "b.xlsx") && run.awaitEditing("cells"));
        run.type("live ");
        QVERIFY(run.awaitEditing("live cells"));

        QVERIFY(run.click("ZDrovTab", "a.docx") && run.await("ZDrovCrashPageButton", "Reload File"));
        QVERIFY(test::tabTo(run, "Reload File", 8));
        test::pressKeys("Return");
        QVERIFY(run.awaitEditing(backedUp));
        QVERIFY(run.await("QLabel",
                          "Your unsaved changes as they were backed up at " + time
                              + " were recovered; what was typed after that is not in the backup. Save to keep them."));
        run.savePicture("recovered-document");
        QCOMPARE(test::readFile(run.path("a.docx")), "saved");
        test::pressKeys("ctrl+s");
        E2E_COMPARE(QString::fromUtf8(test::readFile(run.path("a.docx"))), backedUp);
    }

    // A document that was never saved has only its backup: the page names that backup's time, and Reload File brings
    // the document back from it under its name.
    void aNeverSavedDocumentComesBackFromTheBackupThatThePageNames()
    {
        test::SuiteRun run;
        // The classic bar's split "+" makes documents from a panel of its own.
        test::setSwitches({{"DrovTabBar2024", true}, {"PDFDrovNewTabBtnUsingSplittedStyle", true}});
        QVERIFY(run.start() && run.await("ZStartPage"));
        test::pressKeys("ctrl+n");
        QVERIFY2(run.await("ZCreateFilePanel"), qPrintable(run.describeScreen()));
        QVERIFY(run.click("ZCreateFilePanel-Document") && run.awaitEditing(""));
        const QString name = run.currentTab();
        run.type("draft");
        E2E_VERIFY(isBackedUp(name, "draft"));
        const QString backup = recordedBackupOf("ardo", name);
        kill(run.processes("--app=ardo").value(0, INT_MAX), SIGKILL);

        QVERIFY(run.await("ZDrovWindowCrashCenterWidget"));
        const QString time = ZBackupCenterHelper::backupTimeText(ZBackupCenterHelper::backupTime(backup));
        QVERIFY(
            run.await("QLabel", "Your file was automatically saved to the backup folder at " + time
                                    + ". Reload File brings back this backup; changes made after it are not in it."));
        QVERIFY(run.click("QAbstractButton", "Reload File") && run.awaitEditing("draft"));
        QCOMPARE(run.tabs(), QStringList{name});
    }

    void crashPageSaysWhatBecameOfTheChanges_data()
    {
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QString>("message");
        QTest::newRow("unchanged") << false << "Your file had no unsaved changes, don't worry.";
        QTest::newRow("changed, no backup yet")
            << true << "Your unsaved changes had not been backed up yet and could not be recovered.";
    }

    // No backup can be written into a folder below a file, so the document crashes before its first one however long
    // the test takes. Reload File then opens the file as it was saved, as the page says.
    void crashPageSaysWhatBecameOfTheChanges()
    {
        QFETCH(bool, changed);
        QFETCH(QString, message);
        test::SuiteRun run;
        test::writeFile(run.path("a.docx"), "saved");
        test::writeFile(run.path("occupied"), "");
        zrt::ZCommonSettings().setValue("Backup/AutoRecoverFilePath", run.path("occupied/backup"));
        QVERIFY(run.start({"a.docx"}) && run.awaitEditing("saved"));
        if (changed) {
            run.type("un");
            QVERIFY(run.awaitEditing("unsaved"));
            E2E_VERIFY(run.find("ZDrovTab", "a.docx").is("subPageDirty"));
        }

        kill(run.processes("--app=ardo").value(0, INT_MAX), SIGKILL);
        QVERIFY(run.await("ZDrovWindowCrashCenterWidget"));
        QVERIFY(run.await("QLabel", message));
        for (const test::Seen &label : run.findAll("QLabel"))
            QVERIFY2(!label.text.contains("backup folder") && !label.text.contains("error report"),
                     qPrintable(label.text));
        // There is no backup to show, and no unsaved change left anywhere for the tab to mark.
        QVERIFY(!run.find("ZLiteClickableLabel", "View Backup"));
        test::movePointer({0, 0});
        E2E_VERIFY(!run.find("ZDrovTab", "a.docx").is("subPageDirty")
                   && !showsUnsavedDot(run.find("ZDrovTab", "a.docx")));
        QVERIFY(run.click("QAbstractButton", "Reload File") && run.awaitEditing("saved"));
    }

    // A tab that waits in the background until it is first shown has not been handed to the process yet, so a crash
    // beside it is no crash while opening, however often it comes: none is counted towards the advice to reinstall,
    // and the page says what became of the file.
    void crashBesideAWaitingTabIsNoCrashWhileOpening()
    {
        test::SuiteRun run;
        test::writeFile(run.path("a.docx"), "first");
        test::writeFile(run.path("b.docx"), "second");
        QVERIFY(run.start({"a.docx", "b.docx"}) && run.awaitEditing("second"));
        for (int crash = 1; crash <= 4; ++crash) {
            kill(run.processes("--app=ardo").value(0, INT_MAX), SIGKILL);
            // This crash's page is in front once its first control has the keys.
            E2E_VERIFY(run.find("QAbstractButton", "Reload File").is("focused"));
            QVERIFY(run.await("ZDrovWindowCrashCenterWidget"));
            QVERIFY(run.await("QLabel", "Your file had no unsaved changes, don't worry."));
            QVERIFY(!run.find("QAbstractButton", "How to Fix"));
            QVERIFY(run.click("QAbstractButton", "Reload File") && run.awaitEditing("second"));
            QVERIFY2(!ZDrovBaseSettings().contains(OpenCrashCount), qPrintable(QString("crash %1").arg(crash)));
        }
    }

    // Once the document is back, its crash page no longer stands behind the document's window, where a screen reader
    // would find its controls and a click would reach them; the next crash brings it back in front, with the keys.
    void aReloadedDocumentLeavesNoCrashPageBehindIt()
    {
        test::AccessibilityBus bus;
        QVERIFY2(bus.isReady(), qPrintable(bus.failure()));
        test::SuiteRun run;
        bus.addTo(run.environment());
        test::writeFile(run.path("a.docx"), "first");
        QVERIFY(run.start({"a.docx"}) && run.awaitEditing("first"));
        for (int crash = 1; crash <= 2; ++crash) {
            kill(run.processes("--app=ardo").value(0, INT_MAX), SIGKILL);
            E2E_VERIFY(run.find("QAbstractButton", "Reload File").is("focused"));
            QVERIFY(run.find("QCheckBox"));
            QVERIFY(run.click("QAbstractButton", "Reload File") && run.awaitEditing("first"));
            E2E_VERIFY(!run.find("QAbstractButton", "Reload File") && !run.find("QCheckBox"));

            QStringList seen;
            for (const test::AccessibleNode &application : bus.applications()) {
                for (const test::AccessibleNode *node : application.all()) {
                    if (node->showing && (node->name == "Reload File" || node->role == "check box"))
                        seen << node->describe();
                }
            }
            QVERIFY2(seen.isEmpty(), qPrintable(seen.join(", ")));
        }
    }

    // The writer dies while it holds b.docx in its loading: a crash while opening, for which this installation names
    // no help address, so the page offers no help that would open nothing.
    void crashWhileOpeningOffersNoHelpThatLeadsNowhere()
    {
        WriterStoppedInALoad stopped;
        QVERIFY(stopped.start());
        auto &[run, shell, process] = stopped;

        kill(process, SIGKILL);
        QVERIFY(run.click("ZDrovTab", "b.docx") && run.await("ZDrovWindowCrashCenterWidget"));
        E2E_COMPARE(ZDrovBaseSettings().value(OpenCrashCount).toInt(), 1);
        QVERIFY(run.await("QAbstractButton", "Reload File"));
        QVERIFY(!run.find("QAbstractButton", "How to Fix"));
        QVERIFY(run.click("QAbstractButton", "Reload File") && run.awaitEditing("second"));
    }

    void crashPageShowsWhereTabGoes_data()
    {
        QTest::addColumn<QString>("skin");
        QTest::newRow("light") << "2019white";
        QTest::newRow("dark") << "2019white_dark";
    }

    // Each press of Tab lands on a control of the tab or the page whose look then changes plainly: a ring round it, not
    // only a corner's shading, nor a colour lost on the background. Tab goes from the tab to the page's buttons and
    // links, round to where it began.
    void crashPageShowsWhereTabGoes()
    {
        QFETCH(QString, skin);
        test::SuiteRun run;
        test::writeFile(run.path("a.docx"), "saved");
        QVERIFY(run.start({"/fskin=" + skin, "a.docx"}) && run.awaitEditing("saved"));
        kill(run.processes("--app=ardo").value(0, INT_MAX), SIGKILL);
        QVERIFY(run.await("ZDrovWindowCrashCenterWidget") && run.await("ZDrovCrashPageButton", "Reload File"));
        const test::Seen window = run.find("ZDrovMainWindow");
        // Away from the tab, whose close button shows under the pointer.
        test::movePointer(window.rect.bottomRight() - QPoint(10, 10));
        const test::FocusWalk walk = test::walkFocus(run, window.rect, 8);
        QVERIFY2(walk.failure.isEmpty(), qPrintable(walk.failure));
        QVERIFY2(walk.stops.contains("ZDrovWindowContainerTabCloseButton") && walk.stops.contains("Reload File")
                     && walk.stops.contains("QCheckBox"),
                 qPrintable(walk.stops.join(", ")));
        run.savePicture("crash-page-focus-" + skin);
    }

    void crashPageFitsAtDoubleScale_data() { crashPageShowsWhereTabGoes_data(); }

    // Every text of the page, a backup's time among them, lies whole inside the window.
    void crashPageFitsAtDoubleScale()
    {
        QFETCH(QString, skin);
        test::SuiteRun run;
        run.environment().insert("QT_SCALE_FACTOR", "2");
        test::writeFile(run.path("a.docx"), "saved");
        QVERIFY(run.start({"/fskin=" + skin, "a.docx"}) && run.awaitEditing("saved"));
        run.type("un");
        E2E_VERIFY(isBackedUp(run.path("a.docx"), "unsaved"));
        kill(run.processes("--app=ardo").value(0, INT_MAX), SIGKILL);
        QVERIFY(run.await("ZDrovWindowCrashCenterWidget") && run.await("ZDrovCrashPageButton", "Reload File"));
        const QRect window = run.find("ZDrovMainWindow").rect;
        const QList<test::Seen> parts =
            run.findAll("QLabel") + run.findAll("QCheckBox") + run.findAll("ZDrovCrashPageButton");
        for (const test::Seen &part : parts) {
            if (!part.text.isEmpty())
                QVERIFY2(window.contains(part.rect), qPrintable(part.text));
        }
        run.savePicture("crash-page-" + skin + "-x2");
    }

    // A start maps nothing of the libraries that hold the failure pages, the backup guide, the new user's guides and
    // the update pictures; the first failure page loads its library.
    void failurePagesAreLoadedWhenFirstShown()
    {
        test::SuiteRun run;
        test::writeFile(run.path("a.docx"), "saved");
        QProcess *shell = run.start();
        QVERIFY(shell && run.await("ZStartPage"));
        QVERIFY(!maps(shell->processId(), "libzdrovfailurepages.so"));
        QVERIFY(!maps(shell->processId(), "libzdrovbackupguide.so"));
        QVERIFY(!maps(shell->processId(), "libzdrovguide.so"));
        QVERIFY(!maps(shell->processId(), "libzdrovupdateimages.so"));
        QCOMPARE(run.awaitExit(run.launch({"a.docx"})), 0);
        QVERIFY(run.awaitEditing("saved"));
        QVERIFY(!maps(shell->processId(), "libzdrovfailurepages.so"));

        kill(run.processes("--app=ardo").value(0, INT_MAX), SIGKILL);
        QVERIFY(run.await("ZDrovWindowCrashCenterWidget"));
        QVERIFY(maps(shell->processId(), "libzdrovfailurepages.so"));
    }

    // Without the library a crash is logged and its tab shows a blank page; the shell and the other documents go on.
    void missingFailurePagesLeaveABlankPage()
    {
        test::SuiteRun run;
        run.uninstall("libzdrovfailurepages.so");
        test::writeFile(run.path("a.docx"), "saved");
        test::writeFile(run.path("b.xlsx"), "cells");
        QProcess *shell = run.start({"a.docx", "b.xlsx"});
        QVERIFY(shell && run.awaitEditing("cells"));
        QVERIFY(run.click("ZDrovTab", "a.docx") && run.awaitEditing("saved"));

        kill(run.processes("--app=ardo").value(0, INT_MAX), SIGKILL);
        E2E_VERIFY(isLogged("the failure pages in libzdrovfailurepages.so cannot be loaded"));
        QVERIFY(run.await("ZDrovWindowBlankWidget"));
        QVERIFY(!run.find("ZDrovWindowCrashCenterWidget"));
        QVERIFY(run.click("ZDrovTab", "b.xlsx") && run.awaitEditing("cells"));
        run.type("live ");
        QVERIFY(run.awaitEditing("live cells"));
        QVERIFY(run.click("ZDrovTab", "a.docx", Qt::MiddleButton));
        E2E_COMPARE(run.tabs(), QStringList{"b.xlsx"});
    }

    void stoppedProcessIsClosedByForceAtTheSecondAttempt()
    {
        test::SuiteRun run;
        zrt::ZCommonSettings().setValue("heartbeat/timeout", 1000);
        test::writeFile(run.path("a.docx"), "text");
        QProcess *shell = run.start({"a.docx"});
        QVERIFY(shell && run.awaitEditing("text"));
        QVERIFY(test::stopProcess(run.processes("--app=ardo").value(0, INT_MAX)));

        QVERIFY(run.click("ZDrovCloseButton"));
        E2E_VERIFY(isLogged("ZDrovCloseHanlderMonitorBase::setFinished false"));
        QVERIFY(!run.find("forceCloseDialog"));
        // The close given up asks whether to wait for the process; the user waits, and closes again.
        QVERIFY(run.await("unansweredProcessDialog") && run.click("QAbstractButton", "Wait"));
        E2E_VERIFY(!run.find("unansweredProcessDialog"));
        QVERIFY(run.click("ZDrovCloseButton") && run.click("QAbstractButton", "Force Close"));
        QCOMPARE(run.awaitExit(*shell), 0);
        QCOMPARE(test::readFile(run.path("a.docx")), "text");
    }

    void closeAskedWhileADocumentLoadsHappensOnceItHasLoaded_data()
    {
        QTest::addColumn<bool>("quit");
        QTest::addColumn<bool>("changed");
        QTest::newRow("quit by signal") << true << false;
        QTest::newRow("window closed") << false << false;
        QTest::newRow("quit by signal, cancelled in its question") << true << true;
    }

    // The stopped process holds b.docx in its loading until it goes on.
    void closeAskedWhileADocumentLoadsHappensOnceItHasLoaded()
    {
        QFETCH(bool, quit);
        QFETCH(bool, changed);
        test::SuiteRun run;
        test::writeFile(run.path("a.docx"), "first");
        test::writeFile(run.path("b.docx"), "second");
        QProcess *shell = run.start({"a.docx"});
        QVERIFY(shell && run.awaitEditing("first"));
        if (changed) {
            run.type("1");
            QVERIFY(run.awaitEditing("1first"));
        }
        const pid_t process = pid_t(run.processes("--app=ardo").value(0, INT_MAX));
        QVERIFY(test::stopProcess(process));
        QCOMPARE(run.awaitExit(run.launch({"b.docx"})), 0);
        // The current tab is asked last: b.docx, still loading, is asked first.
        QVERIFY(run.click("ZDrovTab", "a.docx"));

        if (quit)
            shell->terminate();
        else
            QVERIFY(run.click("ZDrovCloseButton"));
        E2E_VERIFY(isLogged("ZDrovArdoSubPage::queryCloseEvent isLoading"));
        QVERIFY(shell->state() == QProcess::Running);
        kill(process, SIGCONT);
        if (changed) {
            QVERIFY(run.await("QDialog") && run.click("QAbstractButton", "Cancel"));
            E2E_VERIFY(!run.find("QDialog"));
            // The quit that was cancelled is not asked again.
            QTest::qWait(1000);
            QVERIFY(!run.find("QDialog") && shell->state() == QProcess::Running);
            QVERIFY(run.awaitEditing("1first"));
            shell->terminate();
            QVERIFY(run.await("QDialog") && run.click("QAbstractButton", "Discard"));
        }
        QCOMPARE(run.awaitExit(*shell), 0);
        QCOMPARE(test::readFile(run.path("a.docx")), "first");
        QCOMPARE(test::readFile(run.path("b.docx")), "second");
    }

    // The stopped process holds b.docx in its loading; c.xlsx, to its right, closes at once.
    void tabsClosedTogetherDoNotWaitForOneThatLoads()
    {
        WriterStoppedInALoad stopped;
        QVERIFY(stopped.start());
        test::SuiteRun &run = stopped.run;
        QProcess *const shell = stopped.shell;
        const pid_t process = stopped.process;

        QVERIFY(run.click("ZDrovTab", "a.docx", Qt::RightButton) && run.click("ZDrovClickedLabel", "To the Right"));
        E2E_COMPARE(run.tabs(), QStringList({"a.docx", "b.docx"}));
        kill(process, SIGCONT);
        E2E_COMPARE(run.tabs(), QStringList{"a.docx"});
        QVERIFY(shell->state() == QProcess::Running);
    }

    // The stopped writer holds b.docx in its loading; the workbook handed over meanwhile opens in a process of its
    // own. Handed over within a second of b.docx, it waits in the background until it is chosen.
    void aStoppedProcessKeepsNoOtherApplicationsDocumentFromOpening()
    {
        WriterStoppedInALoad stopped;
        QVERIFY(stopped.start());
        test::SuiteRun &run = stopped.run;
        QProcess *const shell = stopped.shell;
        const pid_t process = stopped.process;

        QVERIFY(run.click("ZDrovTab", "c.xlsx") && run.awaitEditing("third"));
        QCOMPARE(run.processes("--app=calq").size(), 1);
        kill(process, SIGCONT);
        QVERIFY(run.click("ZDrovTab", "b.docx") && run.awaitEditing("second"));
        QVERIFY(shell->state() == QProcess::Running);
    }

    void badFileIsExplainedAndTheShellGoesOn_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("message");
        // The product's name, where the dialog names it in its title.
        QTest::addColumn<QString>("title");
        QTest::newRow("missing") << "gone.docx"
                                 << "QMessageBox"
                                 << "Not a valid file."
                                 << "ARDO Office";
        QTest::newRow("folder") << "folder.docx"
                                << "QMessageBox"
                                << "Not a valid file."
                                << "ARDO Office";
        // Whatever is no file is no valid file, and nothing waits for it: a pipe, a device without end, a terminal
        // that cannot be opened, a link to nothing, links in a circle.
        for (const char *odd : {"pipe.docx", "zero.docx", "tty.docx", "nothing.docx", "circle.docx"})
            QTest::newRow(odd) << odd << "QMessageBox"
                               << "Not a valid file."
                               << "ARDO Office";
        QTest::newRow("unknown suffix") << "data.xyz"
                                        << "ZDrovaneOpenSelectorDlg"
                                        << ""
                                        << "";
        QTest::newRow("unreadable") << "secret.docx"
                                    << "ZLiteContentDlg"
                                    << "could not be opened"
                                    << "ARDO Office";
    }

    void badFileIsExplainedAndTheShellGoesOn()
    {
        QFETCH(QString, name);
        QFETCH(QString, dialog);
        QFETCH(QString, message);
        QFETCH(QString, title);
        test::SuiteRun run;
        for (const char *file : {"good.docx", "data.xyz", "secret.docx", "folder.docx/inside"})
            test::writeFile(run.path(file), "text");
        QFile::setPermissions(run.path("secret.docx"), {});
        QCOMPARE(::mkfifo(QFile::encodeName(run.path("pipe.docx")).constData(), 0600), 0);
        QVERIFY(QFile::link("/dev/zero", run.path("zero.docx")) && QFile::link("/dev/tty", run.path("tty.docx")));
        QVERIFY(QFile::link(run.path("gone.docx"), run.path("nothing.docx")));
        QVERIFY(QFile::link(run.path("circle.docx"), run.path("circle.docx")));

        run.launch({name});
        const test::Seen shown = run.await(dialog);
        QVERIFY(shown);
        QStringList texts;
        for (const test::Seen &widget : run.findAll("QWidget"))
            texts << widget.text;
        QVERIFY(texts.join(' ').contains(message));
        if (!title.isEmpty())
            E2E_COMPARE(os::windowTitle(shown.window()), title);
        QVERIFY2(!texts.join(' ').contains("Rizoze"), qPrintable(texts.join(' ')));
        E2E_VERIFY(test::xdotool({"getactivewindow"}).toUInt() == shown.window());
        test::pressKeys("Escape");
        E2E_VERIFY(!run.find(dialog) && run.tabs().isEmpty());

        QCOMPARE(run.awaitExit(run.launch({"good.docx"})), 0);
        QVERIFY(run.click("ZDrovTab", "good.docx") && run.awaitEditing("text"));
    }

    void missingProgramShowsAFailurePage_data()
    {
        QTest::addColumn<bool>("launchFailurePage");
        QTest::addColumn<QString>("page");
        // The shipped page offers nothing that this suite can do: reinstalling, help and feedback.
        QTest::newRow("shipped") << false << "ZDrovBackupCrashWidget";
        QTest::newRow("launch failure") << true << "ZDrovLacunchFailCrashWidget";
    }

    void missingProgramShowsAFailurePage()
    {
        QFETCH(bool, launchFailurePage);
        QFETCH(QString, page);
        test::SuiteRun run;
        if (launchFailurePage)
            test::setSwitches({{"LaunchFailCrashUI", true}});
        run.uninstall(os::programName(os::Program::Document));
        test::writeFile(run.path("a.docx"), "text");
        QProcess *shell = run.start({"a.docx"});
        QVERIFY(shell && run.await(page));
        if (launchFailurePage)
            run.savePicture("launch-failure-page");
        else
            QVERIFY(run.find("ZDrovCrashPageButton", "Reload File"));
        QVERIFY(run.click("ZDrovTab", "a.docx", Qt::MiddleButton) && run.await("ZStartPage"));
        QVERIFY(run.click("ZDrovCloseButton"));
        QCOMPARE(run.awaitExit(*shell), 0);
    }

    // The shell loads the service's code when a document process first connects. Without it, it refuses the
    // connection and the tab shows that the document could not be loaded, as for a process that ended. Reload File
    // tries again in a new process.
    void missingServiceCodeRefusesTheProcess()
    {
        test::SuiteRun run;
        run.uninstall("libzdrovservices.so");
        test::writeFile(run.path("a.docx"), "text");
        QProcess *shell = run.start({"a.docx"});
        QVERIFY(shell && run.await("ZDrovBackupCrashWidget"));
        E2E_VERIFY(isLogged("the code of the service in libzdrovservices.so cannot be loaded"));
        constexpr char Refused[] = "of a document process refused";
        E2E_VERIFY(timesLogged(Refused) > 0);
        const int refusals = timesLogged(Refused);
        QVERIFY(run.click("QAbstractButton", "Reload File"));
        E2E_COMPARE(timesLogged(Refused), refusals + 1);
        QVERIFY(run.await("ZDrovBackupCrashWidget"));
        QVERIFY(run.click("ZDrovTab", "a.docx", Qt::MiddleButton) && run.await("ZStartPage"));
        QVERIFY(run.click("ZDrovCloseButton"));
        QCOMPARE(run.awaitExit(*shell), 0);
    }

private:
    static bool anyFileHolds(const QString &folder, const QStringList &patterns, const QByteArray &text)
    {
        for (QDirIterator files(folder, patterns, QDir::Files, QDirIterator::Subdirectories); files.hasNext();) {
            if (test::readFile(files.next()).contains(text))
                return true;
        }
        return false;
    }

    /// The colour of the dot that marks unsaved changes is among the tab's pixels.
    static bool showsUnsavedDot(const test::Seen &tab)
    {
        const QImage picture = test::grabScreen(tab.rect);
        bool dot = false;
        for (int y = 0; y < picture.height() && !dot; ++y) {
            for (int x = 0; x < picture.width() && !dot; ++x) {
                const QColor pixel = picture.pixelColor(x, y);
                dot = pixel.red() > 200 && pixel.green() > 120 && pixel.green() < 200 && pixel.blue() < 100;
            }
        }
        return dot;
    }

    static bool maps(qint64 pid, const char *library)
    {
        return test::readFile(QString("/proc/%1/maps").arg(pid)).contains(QByteArray("/") + library);
    }

    // A backup counts once it is on record, where a reload looks for it; its file is written first.
    static bool isBackedUp(const QString &document, const QByteArray &text)
    {
        const QString backup = recordedBackupOf("ardo", document);
        return !backup.isEmpty() && test::readFile(backup).contains(text);
    }
    static bool isLogged(const QByteArray &text) { return anyFileHolds(QDir::homePath() + "/..", {"ardo.log"}, text); }

    static int timesLogged(const QByteArray &text)
    {
        int times = 0;
        for (QDirIterator files(QDir::homePath() + "/..", {"ardo.log"}, QDir::Files, QDirIterator::Subdirectories);
             files.hasNext();)
            times += int(test::readFile(files.next()).count(text));
        return times;
    }
};

DROV_GUI_TEST_MAIN(TestDocumentFailures)
#include "tst_documentfailures.moc"
