#include "support/desktop.h"
#include "support/files.h"
#include "support/shell/focuswalk.h"
#include "support/shell/installationcopy.h"
#include "support/shell/suiterun.h"
#include "support/switches.h"
#include "support/testmain.h"

#include "os/x11/windows.h"

#include <QScopeGuard>

#include <csignal>

namespace {

constexpr char Text[] = "text";

void signalAll(const QList<qint64> &processes, int signal)
{
    for (const qint64 pid : processes)
        ::kill(pid_t(pid), signal);
}

/// Whether the keyboard is in the document's window, as the X server says, whose editor holds \a text: the editor
/// still counts itself focused for a moment after the keyboard has left it.
bool documentHasTheKeyboard(const test::SuiteRun &run, const QString &text)
{
    return QTest::qWaitFor(
        [&] {
            const test::Seen editor = run.find("QPlainTextEdit", text);
            return editor && os::focusWindow() == editor.window() && editor.is("focused");
        },
        test::Patience);
}

/// What a screen reader calls the widget that has the keyboard.
QString focusedName(const test::SuiteRun &run)
{
    const test::Seen focused = test::focusedWidget(run);
    const QString name = focused.details["accessibleName"].toString();
    return name.isEmpty() ? focused.text : name;
}

/// Presses \a keys until the widget that a screen reader calls \a name has the keyboard; whether it has. Each press
/// waits until the keyboard has moved.
bool moveFocusTo(const test::SuiteRun &run, const QString &name, const QString &keys)
{
    // More than the start page and its header have controls.
    constexpr int Presses = 40;
    for (int press = 0; press < Presses && focusedName(run) != name; ++press) {
        const test::Seen before = test::focusedWidget(run);
        test::pressKeys(keys);
        static_cast<void>(
            QTest::qWaitFor([&] { return test::focusedWidget(run).rect != before.rect; }, test::Patience));
    }
    return focusedName(run) == name;
}

} // namespace

/// A main window that comes back to the front hands the keyboard on to its document, which may be too busy to take it
/// at once. The keys typed in the meantime are the document's all the same.
class TestReturningKeys : public QObject
{
    Q_OBJECT

private slots:
    void keysTypedAsTheWindowReturnsReachABusyDocument()
    {
        test::SuiteRun run;
        test::writeFile(run.path("a.docx"), Text);
        run.launch({"a.docx"});
        QVERIFY(run.awaitEditing(Text));
        const QString shell = test::xdotool({"getactivewindow"});
        const QList<qint64> documents = run.processes("--app=ardo");
        QVERIFY(!documents.isEmpty());

        QWidget elsewhere;
        elsewhere.setGeometry(40, 40, 200, 120);
        elsewhere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&elsewhere));
        const QString other = QString::number(elsewhere.winId());

        QString typed;
        // Each return types two keys: the second may come after the keyboard has gone on to the document.
        for (const QString keys : {"ab", "cd", "ef"}) {
            test::xdotool({"windowactivate", "--sync", other});
            for (const qint64 document : documents)
                QVERIFY2(test::stopProcess(document), "A document process did not stop");
            test::xdotool({"windowactivate", "--sync", shell, "type", "--", keys});
            signalAll(documents, SIGCONT);
            typed += keys;
        }
        QVERIFY2(run.awaitEditing(typed + Text), qPrintable("The editor holds " + run.find("QPlainTextEdit").text));
    }

    // The window manager gives the keyboard to the main window itself again, from the document inside it, as when it
    // activates the window from the keyboard or because it is asked to. No click follows to tell where it goes: it
    // goes back to the document, which shows that it has it, and the keys typed reach it.
    void theDocumentHasTheKeyboardAgainOnceItsWindowIsGivenIt_data()
    {
        QTest::addColumn<QStringList>("given");
        QTest::newRow("focused") << QStringList{"windowfocus", "--sync"};
        QTest::newRow("activated") << QStringList{"windowactivate", "--sync"};
    }

    void theDocumentHasTheKeyboardAgainOnceItsWindowIsGivenIt()
    {
        QFETCH(QStringList, given);
        test::SuiteRun run;
        test::writeFile(run.path("a.docx"), Text);
        run.launch({"a.docx"});
        QVERIFY(run.awaitEditing(Text));
        const QString shell = test::xdotool({"getactivewindow"});
        QString typed;
        for (const QString keys : {"ab", "cd"}) {
            test::xdotool(given + QStringList{shell});
            QVERIFY2(documentHasTheKeyboard(run, typed + Text), qPrintable(run.describeScreen()));
            run.type(keys);
            typed += keys;
            QVERIFY2(run.awaitEditing(typed + Text), qPrintable(run.describeScreen()));
        }
    }

    // With the keyboard aid on, a header button that the keys have reached is clicked by a click that brings its window
    // back, for which the window manager gives the window the keyboard as the button is pressed, and by one while the
    // window is in front.
    void aClickOnTheHeaderButtonThatHasTheKeysClicksIt_data()
    {
        QTest::addColumn<bool>("away");
        QTest::newRow("from another window") << true;
        QTest::newRow("in front") << false;
    }

    void aClickOnTheHeaderButtonThatHasTheKeysClicksIt()
    {
        QFETCH(bool, away);
        test::SuiteRun run;
        test::setSwitches({{"AccessibilityKeyboard", true}});
        QVERIFY(run.start());
        QVERIFY2(moveFocusTo(run, "New Tab", "Tab"), qPrintable(run.describeScreen()));
        const test::Seen button = test::focusedWidget(run);
        const int tabs = run.tabs().size();

        QWidget elsewhere;
        elsewhere.setGeometry(40, 40, 200, 120);
        if (away) {
            elsewhere.show();
            QVERIFY(QTest::qWaitForWindowExposed(&elsewhere));
            test::xdotool({"windowactivate", "--sync", QString::number(elsewhere.winId())});
        }
        test::click(button.rect.center());
        QVERIFY2(QTest::qWaitFor([&] { return run.tabs().size() > tabs; }, test::Patience),
                 qPrintable(run.describeScreen()));
    }

    // Keys typed while a document's window is on its way wait for that document only: the user who turns to another
    // document before it shows finds them in neither.
    void keysTypedForADocumentOnItsWayReachNoOther()
    {
        test::SuiteRun run;
        test::writeFile(run.path("a.xlsx"), "alpha");
        test::writeFile(run.path("c.pptx"), "gamma");
        // The process that is to show the presentation stops as it starts, before it can connect: its window is on
        // its way for as long as the keys are typed.
        run.holdAtStart(os::Program::Document, "--app=slyd");
        run.launch({"a.xlsx"});
        QVERIFY(run.awaitEditing("alpha"));

        run.launch({"c.pptx"});
        const auto held = [&] { return test::heldAtStart(run.processes("--app=slyd"), os::Program::Document); };
        QList<qint64> late;
        QVERIFY2(QTest::qWaitFor([&] { return !(late = held()).isEmpty(); }, test::Patience),
                 qPrintable("No presentation's process was held as it started:\n" + run.describeScreen()));
        // Whichever presentation processes the shell has started by then go on together.
        auto resume = qScopeGuard([&] { signalAll(run.processes("--app=slyd"), SIGCONT); });
        E2E_COMPARE(run.currentTab(), QString("c.pptx"));
        run.type("x");
        QVERIFY(run.click("ZDrovTab", "a.xlsx"));
        QVERIFY2(run.awaitEditing("alpha"), qPrintable("The other document holds " + run.find("QPlainTextEdit").text));
        run.type("y");
        QVERIFY2(run.awaitEditing("yalpha"), qPrintable("The other document holds " + run.find("QPlainTextEdit").text));
        // Nothing has let the process go on or given up on it meanwhile.
        QCOMPARE(test::heldAtStart(late, os::Program::Document), late);

        resume.dismiss();
        signalAll(run.processes("--app=slyd"), SIGCONT);
        QVERIFY(run.click("ZDrovTab", "c.pptx"));
        QVERIFY2(run.awaitEditing("gamma"), qPrintable("The presentation holds \"" + run.find("QPlainTextEdit").text
                                                       + "\"\n" + run.describeScreen()));
        run.type("z");
        QVERIFY2(run.awaitEditing("zgamma"), qPrintable("The presentation holds " + run.find("QPlainTextEdit").text));
    }
};

DROV_GUI_TEST_MAIN(TestReturningKeys)
#include "tst_returningkeys.moc"
