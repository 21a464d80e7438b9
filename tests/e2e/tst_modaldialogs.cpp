#include "os/x11/windows.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/shell/documentclickedelsewhere.h"
#include "support/shell/draggingrun.h"
#include "support/shell/look.h"
#include "support/shell/saveas.h"
#include "support/shell/savequestions.h"
#include "support/shell/suiterun.h"
#include "support/testmain.h"

/// While a dialog of the shell is modal, the window behind it takes no keys, whichever window the window manager
/// keeps active: not its document, nor its own shortcuts.
class TestModalDialogs : public QObject
{
    Q_OBJECT

private slots:
    void theWindowBehindASaveAsTakesNoKeys()
    {
        test::SuiteRun run;
        const test::Look look{test::Look::LightSkin};
        const test::Seen dialog = test::openSaveAs(run, look);
        QVERIFY(dialog);

        // A click on the header beside the dialog, where the window behind it shows. Some window managers give that
        // window the keyboard then and leave it active, at times or always; others give the dialog the keyboard.
        const test::Seen header = run.find("ZDrovHeaderBar");
        const QPoint beside(run.find("ZDrovNewTabButton").rect.right() + 20, header.rect.center().y());
        QVERIFY(!dialog.rect.contains(beside));
        const auto behindIsActive = [&] { return test::xdotool({"getactivewindow"}).toUInt() == header.window(); };
        for (int clicks = 0; clicks < 10 && !behindIsActive(); ++clicks)
            test::click(beside);
        // As a user types, over a second: a key that the shell would pass on reaches the document within it.
        test::xdotool({"type", "--delay", "100", "zzzzzzzzzz"});
        test::pressKeys("ctrl+w");

        // The dialog goes by its own button, and the document then takes the keys again.
        QVERIFY2(run.click("QAbstractButton", "Cancel"), qPrintable(run.describeScreen()));
        E2E_VERIFY(!run.find("QFileDialog"));
        run.type("q");
        QVERIFY2(run.awaitEditing("qwords"), qPrintable("The editor holds " + run.find("QPlainTextEdit").text));
        QCOMPARE(run.tabs(), QStringList{"a.docx"});
        QVERIFY(test::saveQuestions(run).isEmpty());
    }

    // A dialog of the shell's own, over a document whose process knows nothing of it: neither the keyboard that the
    // document had as the dialog came, which a window manager may leave there, nor a click on the document behind the
    // dialog lets a key reach the document; once the dialog has gone, the document takes the keys at once.
    void aShellDialogTakesTheKeysFromTheDocument()
    {
        test::SuiteRun run;
        test::writeFile(run.path("a.docx"), "words");
        QVERIFY(run.start({"a.docx"}) && run.awaitEditing("words"));
        // The user types into the document, and later a command that a launch hands over asks a question.
        run.type("x");
        QVERIFY(run.awaitEditing("xwords"));
        run.launch({"missing.docx"});
        const test::Seen dialog = run.await("QMessageBox");
        QVERIFY2(dialog, qPrintable(run.describeScreen()));
        test::xdotool({"type", "--delay", "100", "zzzzz"});

        const test::Seen editor = run.find("QPlainTextEdit");
        const QPoint behind(editor.rect.center().x(), editor.rect.bottom() - 20);
        QVERIFY(!dialog.rect.contains(behind));
        test::click(behind);
        // The click has reached the document once it has put the cursor at the end.
        QVERIFY2(run.await("QLabel", "Line 1, column 7"), qPrintable(run.describeScreen()));
        test::xdotool({"type", "--delay", "100", "zzzzz"});
        QVERIFY2(run.click("QAbstractButton", "OK"), qPrintable(run.describeScreen()));
        E2E_VERIFY(!run.find("QMessageBox"));

        run.type("q");
        QVERIFY2(run.awaitEditing("xwordsq"), qPrintable("The editor holds " + run.find("QPlainTextEdit").text));
    }

    void theDocumentsQuestionComesForwardWhicheverWindowIsPicked_data()
    {
        QTest::addColumn<QString>("pick");
        QTest::addColumn<bool>("itsOwn");
        QTest::newRow("a click on the other window") << "click" << false;
        QTest::newRow("the other window from the window list") << "list" << false;
        QTest::newRow("a click on its own window") << "click" << true;
        QTest::newRow("its own window from the window list") << "list" << true;
        QTest::newRow("a second launch") << "launch" << true;
    }

    // While a document's process asks a question over one window of the shell, the whole shell waits for the answer.
    // The user goes to another program meanwhile; whichever window of the shell the user then picks, and however, the
    // question comes forward with the keyboard in it.
    void theDocumentsQuestionComesForwardWhicheverWindowIsPicked()
    {
        QFETCH(QString, pick);
        QFETCH(bool, itsOwn);
        test::DraggingRun run;
        QVERIFY(run.startWith({"a.docx", "b.docx"}));
        QVERIFY(run.tearOff("b.docx"));
        E2E_COMPARE(run.windows(), (test::DraggingRun::Windows{"a.docx", "b.docx"}));
        QVERIFY(run.shows("a.docx", "a.docx"));
        const quint32 own = run.find("ZDrovTab", "a.docx").window();
        run.type("x");
        QVERIFY(run.awaitEditing("xa.docx"));
        test::pressKeys("ctrl+w");
        QList<test::Seen> questions;
        E2E_COMPARE((questions = test::saveQuestions(run)).size(), 1);
        const os::WindowId question = questions.first().window();
        const auto questionHasTheKeys = [question] {
            return os::activeWindow() == question && os::isSameOrInside(os::focusWindow(), question);
        };
        E2E_VERIFY(questionHasTheKeys());

        const test::DocumentClickedElsewhere elsewhere;
        QVERIFY(elsewhere.holdsKeyboard());
        const QRect other = os::windowGeometry(os::activeWindow());
        test::Seen picked;
        for (const test::Seen &plus : run.findAll("ZDrovNewTabButton")) {
            if ((plus.window() == own) == itsOwn)
                picked = plus;
        }
        QVERIFY(picked);
        if (pick == "click") {
            const QPoint beside(picked.rect.right() + 20, picked.rect.center().y());
            QVERIFY(!other.contains(beside) && !os::windowGeometry(question).contains(beside));
            test::click(beside);
        } else if (pick == "list") {
            os::activateWindow(picked.window());
        } else {
            run.launch();
        }
        QVERIFY2(QTest::qWaitFor(questionHasTheKeys, test::Patience), qPrintable(run.describeScreen()));

        // Escape answers it; the document stays as it was.
        test::pressKeys("Escape");
        E2E_VERIFY(test::saveQuestions(run).isEmpty());
        E2E_COMPARE(run.windows(), (test::DraggingRun::Windows{"a.docx", "b.docx"}));
    }
};

DROV_GUI_TEST_MAIN(TestModalDialogs)
#include "tst_modaldialogs.moc"
