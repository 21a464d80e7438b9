/*
 * Drives the real shell by clicks and keys to move document tabs into separate windows, and reads
 * the result back from what the screen shows. Each test first goes through moveOut, then compares
 * run.windows(), which has one string of tab names for each window and an empty one for a separate
 * window, with titles(), which names the documents that the separate windows show.
 */
#include "support/shell/draggingrun.h"
#include "support/shell/look.h"
#include "support/shell/placedwindow.h"
#include "support/testmain.h"

using Windows = test::DraggingRun::Windows;

class TestStandaloneWindow : public QObject
{
    Q_OBJECT

private slots:
    void documentMovesOutAndBack_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("whole page") << "x.xlsx";
        QTest::newRow("single document") << "x.docx";
    }

    void documentMovesOutAndBack()
    {
        QFETCH(QString, name);
        test::DraggingRun run;
        QVERIFY(run.startWith({"a.docx", name}));
        run.type("new ");
        // The edit is left unsaved on purpose: the same text must turn up in the separate window,
        // and again in the merged tab, which must still be marked as changed.
        QVERIFY(run.awaitEditing("new " + name) && moveOut(run, name));
        E2E_COMPARE(run.windows(), (Windows{"a.docx", ""}));
        QVERIFY(run.awaitEditing("new " + name));
        QCOMPARE(titles(run), QStringList{name});
        QVERIFY(!run.find("ZDrovInfoStandAloneWindowButton") && !run.find("ZDrovRefreshStandAloneWindowButton"));
        test::savePicture(test::grabScreen(), "standalone-window");

        QVERIFY(run.click("ZDrovMergeStandAloneWindowButton"));
        E2E_COMPARE(run.windows(), Windows{"a.docx " + name});
        QVERIFY(run.awaitEditing("new " + name));
        QVERIFY(run.find("ZDrovTab", name).is("subPageDirty"));
    }

    // QtTest looks for rows under the test's own name with _data, so this passes on the same two
    // rows.
    void furtherDocumentMovesOnAndEachWindowClosesWithItsOwn_data() { documentMovesOutAndBack_data(); }

    void furtherDocumentMovesOnAndEachWindowClosesWithItsOwn()
    {
        QFETCH(QString, name);
        test::DraggingRun run;
        QVERIFY(run.startWith({"a.docx"}) && moveOut(run, "a.docx"));
        E2E_COMPARE(run.windows(), (Windows{"", ""}));
        QVERIFY(run.awaitEditing("a.docx"));

        test::writeFile(run.path(name), "further");
        test::pressKeys("ctrl+o");
        const test::Seen dialog = run.await("QFileDialog");
        // The path is typed blindly into whatever holds the keyboard, so the dialog must be the
        // active window first; otherwise the path would end up in the document.
        E2E_VERIFY(dialog && os::activeWindow() == dialog.window());
        run.type(run.path(name));
        test::pressKeys("Return");
        const test::Seen opened = run.await("QPlainTextEdit", "further");
        QVERIFY(opened);
        E2E_COMPARE(titles(run), (QStringList{"a.docx", name}));
        // The keyboard has gone to the new window.
        QVERIFY(run.keyboardIsIn(opened.window()));
        // The x shows that typing reaches the new window's editor, and undoing it brings the text
        // back to what the file holds before the window is closed.
        run.type("x");
        QVERIFY(run.awaitEditing("xfurther"));
        test::pressKeys("ctrl+z");
        QVERIFY(run.awaitEditing("further"));
        QVERIFY(run.find("QPlainTextEdit", "a.docx"));

        // The last close button is taken as the further document's. Three windows go down to two:
        // the main one without tabs and the one of a.docx.
        test::click(run.findAll("ZDrovCloseButton").last().rect.center());
        E2E_COMPARE(titles(run), QStringList{"a.docx"});
        QCOMPARE(run.windows().size(), 2);
    }

    void titleNamesTheDocumentAndItsFolder_data() { test::addLooks(); }

    // The title is the name with the folder in brackets straight after it, in the header and on the window alike, and
    // it stays so while the document holds unsaved text. The window stands whole on the screen.
    void titleNamesTheDocumentAndItsFolder()
    {
        test::DraggingRun run;
        const test::Look look = test::applyLook(run);
        for (const char *name : {"a.docx", "b.docx"})
            test::writeFile(run.path(name), name);
        QVERIFY(run.start(look.arguments({"a.docx", "b.docx"})) && run.awaitEditing("b.docx"));
        QVERIFY(test::placeMainWindow(run, QRect(100, 100, 1300, 820)));
        QVERIFY(moveOut(run, "b.docx") && run.awaitEditing("b.docx"));

        // For a run folder /tmp/run this gives "b.docx(/tmp/run)"; cleanPath drops a trailing
        // slash.
        const QString title = "b.docx(" + QDir::cleanPath(run.path()) + ")";
        // The icon is a label of the same class, without text.
        const auto shown = [&run] {
            const QList<test::Seen> labels = run.findAll("ZStandaloneLabel");
            return labels.isEmpty() ? test::Seen() : labels.last();
        };
        E2E_COMPARE(shown().text, title);
        const quint32 window = shown().window();
        QCOMPARE(os::windowTitle(window), title);
        run.type("x");
        QVERIFY(run.awaitEditing("xb.docx"));
        QCOMPARE(shown().text, title);
        QVERIFY(QGuiApplication::primaryScreen()->geometry().contains(os::windowGeometry(window)));
        test::movePointer({0, 0});
        test::savePicture(test::grabScreen(os::windowGeometry(window)), look.pictureName("standalone-window"));
    }

private:
    // Any separate window's header bar ends the wait, so it proves the move only while no other
    // such window is open, as at each call here.
    static bool moveOut(const test::SuiteRun &run, const QString &tab)
    {
        return run.click("ZDrovTab", tab, Qt::RightButton) && run.click("MenuItem", "Open in Separate Window")
               && run.await("ZDrovStandaloneWindowHeaderbar");
    }

    static QStringList titles(const test::SuiteRun &run)
    {
        QStringList titles;
        // A document's title is its name with its folder in brackets.
        for (const test::Seen &label : run.findAll("ZStandaloneLabel")) {
            // "x.docx(/tmp/run)" gives "x.docx", and the icon's empty label is skipped. A name
            // that itself holds a bracket would be cut there.
            if (const QString name = label.text.section('(', 0, 0); !name.isEmpty())
                titles << name;
        }
        return titles;
    }
};

DROV_GUI_TEST_MAIN(TestStandaloneWindow)
#include "tst_standalonewindow.moc"
