#include "support/desktop.h"
#include "support/files.h"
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
};

DROV_GUI_TEST_MAIN(TestModalDialogs)
#include "tst_modaldialogs.moc"
