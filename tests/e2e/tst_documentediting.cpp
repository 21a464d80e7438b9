/*
 * Opens documents in the shell by key presses and clicks, edits, saves and closes them, and checks
 * the result on screen, on disk, among the running processes and in the list of recent files.
 * Tests write the files they need below the path of their own test::SuiteRun, start the shell with
 * it, and wait for an effect before taking the next step, since shell and documents run in
 * processes of their own. QVERIFY and QCOMPARE look only once, so they stand where the state is
 * already settled or the call itself waits; the E2E_ macros stand where a value may still be on
 * its way.
 */
#include "os/paths.h"
#include "os/x11/windows.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/peer.h"
#include "support/shell/installationcopy.h"
#include "support/shell/shelllog.h"
#include "support/shell/suiterun.h"
#include "support/testmain.h"
#include "zrt/dirs.h"

#include <QDir>

#include <algorithm>

#include <csignal>

class TestDocumentEditing : public QObject
{
    Q_OBJECT

private slots:
    // The last file named comes to the front. The other gets its process only when its tab is
    // first shown, which the counts of --app=ardo check: none at the start, one after the switch.
    void filesOpenInTabsAndAreEditedAndSaved()
    {
        test::SuiteRun run;
        // The line ending is part of the test: the editor shows "words\n", yet after an x is typed
        // the file must hold "xwords\r\n".
        test::writeFile(run.path("a.docx"), "words\r\n");
        test::writeFile(run.path("b.xlsx"), "cells");
        QProcess *shell = run.start({"a.docx", "b.xlsx"});
        QVERIFY(shell && run.awaitEditing("cells"));
        QCOMPARE(run.tabs(), (QStringList{"a.docx", "b.xlsx"}));
        QCOMPARE(run.currentTab(), "b.xlsx");
        QVERIFY(run.processes("--app=ardo").isEmpty());

        // The editor's window belongs to another process, so its geometry is compared with the
        // container's rectangle in the shell; a window left at its old size would fail here.
        test::xdotool({"windowsize", QString::number(run.find("ZDrovMainWindow").window()), "1300", "900"});
        E2E_COMPARE(run.find("ZDrovMainWindow").rect.size(), QSize(1300, 900));
        E2E_COMPARE(os::windowGeometry(run.find("QPlainTextEdit").window()),
                    run.find("ZDrovWindowContainerWidget").rect);

        // The cursor stands at the start of a newly opened text, so what is typed goes in front:
        // "more " and "cells" make "more cells".
        run.type("more ");
        E2E_VERIFY(run.find("ZDrovTab", "b.xlsx").is("subPageDirty") && run.awaitEditing("more cells"));
        test::pressKeys("ctrl+s");
        E2E_COMPARE(test::readFile(run.path("b.xlsx")), "more cells");
        E2E_VERIFY(!run.find("ZDrovTab", "b.xlsx").is("subPageDirty"));

        test::pressKeys("ctrl+Tab");
        QVERIFY(run.awaitEditing("words\n"));
        QCOMPARE(run.processes("--app=ardo").size(), 1);
        run.type("x");
        test::pressKeys("ctrl+s");
        E2E_COMPARE(test::readFile(run.path("a.docx")), "xwords\r\n");
        E2E_VERIFY(!run.find("ZDrovTab", "a.docx").is("subPageDirty"));

        test::pressKeys("ctrl+w");
        E2E_COMPARE(run.tabs(), QStringList{"b.xlsx"});
        QVERIFY(run.awaitEditing("more cells"));

        // Both documents are saved by now, so nothing may ask: a question would keep the shell
        // from ending. The document processes have to go with it.
        QVERIFY(run.click("ZDrovCloseButton"));
        QCOMPARE(run.awaitExit(*shell), 0);
        E2E_VERIFY(run.processes().isEmpty());
    }

    // Paths that differ only in case are two files. The second launch hands a.docx to the running
    // shell and ends with 0; the shell then brings the tab it has to the front and adds no third.
    void sameFileHasOneTabAndItsNamesakeAnother()
    {
        test::SuiteRun run;
        test::writeFile(run.path("a.docx"), "small");
        test::writeFile(run.path("A.docx"), "capital");
        QVERIFY(run.start({"a.docx", "A.docx"}) && run.awaitEditing("capital"));
        QCOMPARE(run.awaitExit(run.launch({"a.docx"})), 0);
        QVERIFY(run.awaitEditing("small"));
        QCOMPARE(run.tabs(), (QStringList{"a.docx", "A.docx"}));
    }

    // Makes four rows, each answer once for the tab and once for the window. The file begins as
    // "old" and gets "1" and "2" typed in front, so Save must leave "12old" and Discard "old".
    void closingAChangedDocumentAsks_data()
    {
        QTest::addColumn<bool>("wholeWindow");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QByteArray>("onDisk");
        for (const bool wholeWindow : {false, true}) {
            const char *what = wholeWindow ? "window" : "tab";
            QTest::addRow("%s, Save", what) << wholeWindow << "Save" << QByteArray("12old");
            QTest::addRow("%s, Discard", what) << wholeWindow << "Discard" << QByteArray("old");
        }
    }

    void closingAChangedDocumentAsks()
    {
        QFETCH(bool, wholeWindow);
        QFETCH(QString, answer);
        test::SuiteRun run;
        test::writeFile(run.path("a.docx"), "old");
        QProcess *shell = run.start({"a.docx"});
        QVERIFY(shell && run.awaitEditing("old"));
        // Starts the close that the row asks for and succeeds only once the question is up, so an
        // answer cannot be sent too early.
        const auto close = [&] {
            return (wholeWindow ? run.click("ZDrovCloseButton") : run.click("ZDrovTab", "a.docx", Qt::MiddleButton))
                   && run.await("QDialog");
        };

        run.type("1");
        QVERIFY(run.awaitEditing("1old"));
        QVERIFY(close() && run.click("QAbstractButton", "Cancel"));
        E2E_VERIFY(!run.find("QDialog"));
        QVERIFY(run.awaitEditing("1old"));
        // The 2 has to land behind the 1: the cancelled close must leave the cursor where it was,
        // or the text would read "21old".
        run.type("2");
        QVERIFY(run.awaitEditing("12old"));

        QVERIFY(close());
        // The answer's first letter is its shortcut in the dialog: alt+s for Save, alt+d for
        // Discard.
        test::pressKeys("alt+" + answer.left(1).toLower());
        // Closing the window ends the shell, while closing the last document's tab leaves it
        // running with the start page.
        if (wholeWindow)
            QCOMPARE(run.awaitExit(*shell), 0);
        else
            E2E_VERIFY(run.tabs().isEmpty() && run.find("ZStartPage"));
        QTEST(test::readFile(run.path("a.docx")), "onDisk");
    }

    void closingShowsEachDocumentItAsksAbout()
    {
        test::SuiteRun run;
        // Each file holds its own name as text, so awaiting that text also tells which document is
        // in front.
        for (const char *name : {"a.docx", "b.docx", "c.xlsx"})
            test::writeFile(run.path(name), name);
        QVERIFY(run.start({"a.docx", "b.docx", "c.xlsx"}) && run.awaitEditing("c.xlsx"));
        for (const char *name : {"a.docx", "b.docx"}) {
            QVERIFY(run.click("ZDrovTab", name) && run.awaitEditing(name));
            run.type("1");
            E2E_VERIFY(run.find("ZDrovTab", name).is("subPageDirty"));
        }
        // An unchanged document goes to the front, so that the shell has to switch tabs by itself
        // to show the one it asks about.
        QVERIFY(run.click("ZDrovTab", "c.xlsx") && run.awaitEditing("c.xlsx"));

        // The question brings a.docx to the front, and Cancel leaves it there. That also makes
        // b.docx the changed document used longest ago, which decides the order of the questions
        // below.
        QVERIFY(run.click("ZDrovTab", "a.docx", Qt::MiddleButton) && run.await("QDialog"));
        E2E_COMPARE(run.currentTab(), "a.docx");
        QVERIFY(run.click("QAbstractButton", "Cancel") && run.awaitEditing("1a.docx"));
        QVERIFY(run.click("ZDrovTab", "c.xlsx") && run.awaitEditing("c.xlsx"));

        // The document that was used longest ago comes first.
        QVERIFY(run.click("ZDrovCloseButton") && run.await("QDialog"));
        E2E_COMPARE(run.currentTab(), "b.docx");
        // Discard answers for b.docx alone and the close goes on to a.docx; Cancel there ends the
        // whole close, and a.docx stays open with its change.
        QVERIFY(run.click("QAbstractButton", "Discard"));
        E2E_COMPARE(run.currentTab(), "a.docx");
        QVERIFY(run.click("QAbstractButton", "Cancel") && run.awaitEditing("1a.docx"));
    }

    // An empty way uses the start page that is already there, "plus" clicks the button, and any
    // other value is pressed as a key sequence.
    void newDocumentIsSavedAndListedAsRecent_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("start page") << "";
        QTest::newRow("plus button") << "plus";
        QTest::newRow("Ctrl+N") << "ctrl+n";
    }

    void newDocumentIsSavedAndListedAsRecent()
    {
        QFETCH(QString, way);
        test::SuiteRun run;
        QProcess *shell = run.start();
        QVERIFY(shell && run.await("ZStartPage"));
        if (way == "plus")
            QVERIFY(run.click("ZDrovNewTabButton"));
        else if (!way.isEmpty())
            test::pressKeys(way);
        QVERIFY(way.isEmpty() || run.await("ZNewDocsPage"));
        QVERIFY(run.click("new-calq") && run.awaitEditing(""));
        E2E_COMPARE(run.tabs(), QStringList{"Workbook1"});

        run.type("sum");
        QVERIFY(run.awaitEditing("sum"));
        // The document has no file yet, so the first save asks for one; the tab then trades
        // Workbook1 for the file's name.
        test::pressKeys("ctrl+s");
        QVERIFY(run.chooseFile("new.xlsx"));
        E2E_COMPARE(test::readFile(run.path("new.xlsx")), "sum");
        E2E_COMPARE(run.tabs(), QStringList{"new.xlsx"});

        QVERIFY(run.awaitEditing("sum") && run.click("ZDrovCloseButton"));
        QCOMPARE(run.awaitExit(*shell), 0);
        // The recent list must outlast the shell: a new start shows a row with the full path, and
        // a click on it opens the saved file.
        QVERIFY(run.start() && run.click("Row", run.path("new.xlsx")));
        QVERIFY(run.awaitEditing("sum"));
    }

    // Files opened together are all recent files at once, also those whose tabs wait in the background to be shown;
    // showing one later lists it no second time.
    void filesOpenedTogetherAreAllRecent()
    {
        test::SuiteRun run;
        const QStringList names{"a.docx", "b.docx", "c.docx"};
        for (const QString &name : names)
            test::writeFile(run.path(name), name.toUtf8());
        QVERIFY(run.start(names) && run.awaitEditing("c.docx"));
        QCOMPARE(run.tabs(), names);

        // Without a text the click goes to the first tab, the start page's, which tabs() does not
        // list.
        QVERIFY(run.click("ZDrovTab"));
        for (const QString &name : names)
            QVERIFY2(run.await("Row", run.path(name)), qPrintable(name));
        QCOMPARE(run.findAll("Row").size(), names.size());

        // This is the first showing of a.docx, so its load happens here. A second entry for it
        // would make four rows instead of three.
        QVERIFY(run.click("ZDrovTab", "a.docx") && run.awaitEditing("a.docx"));
        QVERIFY(run.click("ZDrovTab") && run.await("Row", run.path("a.docx")));
        QCOMPARE(run.findAll("Row").size(), names.size());
    }

    // Tabs opened together wait in the background until they are first shown. A command of such a tab's menu loads
    // it, and goes to its document once that has arrived.
    void aWaitingTabsMenuCommandsFollowItsLoad()
    {
        test::SuiteRun run;
        for (const char *name : {"a.docx", "b.docx", "c.docx"})
            test::writeFile(run.path(name), name);
        QVERIFY(run.start({"a.docx", "b.docx", "c.docx"}) && run.awaitEditing("c.docx"));
        // The properties dialog is known by a label that begins with "Folder: " and the run's own
        // path.
        const auto showsProperties = [&run] {
            const QList<test::Seen> labels = run.findAll("QLabel");
            return std::any_of(labels.cbegin(), labels.cend(), [&run](const test::Seen &label) {
                return label.text.startsWith("Folder: " + run.path());
            });
        };

        QVERIFY(run.click("ZDrovTab", "a.docx", Qt::RightButton) && run.click("MenuItem", "Properties"));
        E2E_VERIFY(showsProperties());
        QVERIFY(run.click("QAbstractButton", "OK"));
        E2E_VERIFY(!showsProperties());

        // Save As shares its row with Save, at the row's right end.
        QVERIFY(run.click("ZDrovTab", "b.docx", Qt::RightButton));
        const test::Seen saveRow = run.await("MenuItem", "Save");
        QVERIFY(saveRow);
        test::click({saveRow.rect.right() - 30, saveRow.rect.center().y()});
        QVERIFY(run.chooseFile("d.docx"));
        // The copy holds the text of b.docx, so the command waited for that document to load and
        // did not act on c.docx, which was loaded before.
        E2E_COMPARE(test::readFile(run.path("d.docx")), "b.docx");
        E2E_COMPARE(run.currentTab(), "d.docx");
    }

    // A crash leaves the waiting tab to be recovered when it is shown. Its file has gone, so the load that a command of
    // its menu starts ends on the page that says so, and the command goes with it, as the shell notes.
    void aWaitingTabsCommandEndsWithALoadThatFindsNoFile()
    {
        test::SuiteRun run;
        for (const char *name : {"a.docx", "b.docx"})
            test::writeFile(run.path(name), name);
        QVERIFY(run.start({"a.docx", "b.docx"}) && run.awaitEditing("b.docx"));
        QVERIFY(run.click("ZDrovTab", "a.docx") && run.awaitEditing("a.docx"));
        // The fallback INT_MAX is above any process id that Linux gives out, so with no process
        // found the call fails. A fallback of 0 would kill the test's own process group.
        kill(run.processes("--app=ardo").value(0, INT_MAX), SIGKILL);
        // The file goes only after the crash, once b.docx has been open. Reloading a.docx then
        // gives the writer a running process again, while b.docx still waits to be shown.
        QVERIFY(run.await("QAbstractButton", "Reload File") && QFile::remove(run.path("b.docx")));
        QVERIFY(run.click("QAbstractButton", "Reload File") && run.awaitEditing("a.docx"));

        QVERIFY(run.click("ZDrovTab", "b.docx", Qt::RightButton) && run.click("MenuItem", "Properties"));
        QVERIFY(run.await("QLabel", "File not found"));
        E2E_VERIFY(!test::shellLines(run, "the command that waited for the document is dropped").isEmpty());
        QCOMPARE(run.currentTab(), "b.docx");
        // One look is enough: the log has already said that the command was dropped, so no
        // properties dialog with its OK button can still be coming.
        QVERIFY(!run.find("QAbstractButton", "OK"));
    }

    // Names typed into the open dialog in quotes, as the dialog itself writes a selection of several, open together.
    void namesTypedTogetherIntoTheOpenDialogAllOpen()
    {
        test::SuiteRun run;
        for (const char *name : {"a.docx", "b.docx", "c.docx"})
            test::writeFile(run.path(name), name);
        QVERIFY(run.start() && run.click("open"));
        // Typed keys go to whatever has the focus, so the name field must have it first.
        QVERIFY(QTest::qWaitFor([&run] { return run.find("fileNameEdit").is("focused"); }, test::Patience));
        run.type(R"("a.docx" "c.docx")");
        test::pressKeys("Return");
        E2E_VERIFY(!run.find("QFileDialog"));
        // Only the two names typed may open, not b.docx beside them. The tabs are compared sorted,
        // so the order in which they open does not matter.
        E2E_COMPARE(run.sortedTabs(), (QStringList{"a.docx", "c.docx"}));
    }

    // Files opened together are recent files also when their documents never come: here the process that is to show
    // them stops as it starts.
    void filesOpenedTogetherAreRecentAlsoWhenNoDocumentComes()
    {
        test::SuiteRun run;
        const QStringList names{"a.docx", "b.docx", "c.docx"};
        for (const QString &name : names)
            test::writeFile(run.path(name), name.toUtf8());
        run.holdAtStart(os::Program::Document);
        QVERIFY(run.start(names));
        // Waits until a document process is really held, so that the rows below appear while no
        // document can have opened.
        E2E_VERIFY(!test::heldAtStart(run.processes(), os::Program::Document).isEmpty());
        QVERIFY(run.click("ZDrovTab"));
        // The tab in front is named by its process when it opens its document, which this one never does.
        for (const QString &name : {"a.docx", "b.docx"})
            QVERIFY2(run.await("Row", run.path(name)), qPrintable(name));
    }

    // Files that wait to be written among the recent files are the next start's to write when the shell is killed
    // first: here before their documents come, and the next start brings back no tab that would name them.
    void filesThatWaitToBeRecentOutliveAKilledShell()
    {
        test::SuiteRun run;
        const QStringList names{"a.docx", "b.docx"};
        for (const QString &name : names)
            test::writeFile(run.path(name), name.toUtf8());
        run.holdAtStart(os::Program::Document);
        QProcess *shell = run.start(names);
        QVERIFY(shell);
        E2E_VERIFY(!test::heldAtStart(run.processes(), os::Program::Document).isEmpty());
        // Stopped, the shell cannot write the list between the look at it and the kill. SIGKILL
        // ends a stopped process too and leaves it no chance to save anything.
        QVERIFY(test::signalProcess(*shell, SIGSTOP));
        const QString list = zrt::dirs::officeData() + "/recentfiles.json";
        if (test::readFile(list).contains("a.docx"))
            QSKIP("the shell wrote the list before it could be stopped");
        QVERIFY(test::signalProcess(*shell, SIGKILL));
        // The held processes are stopped and cannot notice that the shell has gone, so they are
        // ended here by hand.
        for (const qint64 pid : test::heldAtStart(run.processes(), os::Program::Document))
            test::signalProcessId(pid, SIGKILL);
        E2E_VERIFY(run.processes().isEmpty());
        // Looked at again with every process gone: the list still lacks the file, so the next
        // start must get the name from elsewhere.
        QVERIFY(!test::readFile(list).contains("a.docx"));
        QVERIFY(QDir(os::dataDir() + "/workarea").removeRecursively());

        QVERIFY(run.start());
        // With no tab restored, the rows below cannot come from documents opened again.
        QVERIFY(run.tabs().isEmpty());
        QVERIFY(run.click("ZDrovTab"));
        for (const QString &name : names)
            QVERIFY2(run.await("Row", run.path(name)), qPrintable(name));
    }

    // Opens one file from each place that offers it: the start page, Ctrl+O over a document, and
    // the page for new documents.
    void openAndSaveAsGoThroughTheFileDialog()
    {
        test::SuiteRun run;
        for (const char *name : {"a.docx", "b.docx", "c.pptx"})
            test::writeFile(run.path(name), name);
        QVERIFY(run.start() && run.click("open") && run.chooseFile("a.docx") && run.awaitEditing("a.docx"));
        test::pressKeys("ctrl+o");
        QVERIFY(run.chooseFile("b.docx") && run.awaitEditing("b.docx"));
        test::pressKeys("ctrl+n");
        QVERIFY(run.await("ZNewDocsPage") && run.click("open") && run.chooseFile("c.pptx")
                && run.awaitEditing("c.pptx"));

        run.type("+");
        // Save As moves the tab to d.pptx and writes the change there, while c.pptx keeps its old
        // text.
        QVERIFY(run.awaitEditing("+c.pptx") && run.click("QAbstractButton", "Save As") && run.chooseFile("d.pptx"));
        E2E_COMPARE(run.currentTab(), "d.pptx");
        QCOMPARE(test::readFile(run.path("d.pptx")), "+c.pptx");
        QCOMPARE(test::readFile(run.path("c.pptx")), "c.pptx");

        QVERIFY(run.awaitEditing("+c.pptx") && run.click("ZDrovTab") && run.await("Row", run.path("d.pptx")));
        // The three files opened and the one saved under a new name make four rows; saving as
        // d.pptx does not replace the entry of c.pptx.
        QCOMPARE(run.findAll("Row").size(), 4);
    }
};

DROV_GUI_TEST_MAIN(TestDocumentEditing)
#include "tst_documentediting.moc"
