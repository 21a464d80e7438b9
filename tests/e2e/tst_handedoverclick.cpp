#include "os/x11/windows.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/shell/draggingrun.h"
#include "support/shell/suiterun.h"
#include "support/testmain.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

// A later launch hands the shell a file that is open already: its tab comes to the front, and the first click after it
// reaches the tab that it is on.

namespace {

class TestHandedOverClick : public QObject
{
    Q_OBJECT

private slots:
    /// c.docx open, then a.docx and b.docx together, b.docx closed from its tab menu, and a.docx handed over again by a
    /// later launch while its tab is current and another program's window, just chosen, is in front: the launch brings
    /// the shell's window forward, and the user's first click on c.docx's tab shows c.docx.
    void firstClickAfterHandOverReachesItsTab()
    {
        test::SuiteRun run;
        test::writeFile(run.path("a.docx"), "first words");
        test::writeFile(run.path("b.docx"), "second words");
        test::writeFile(run.path("c.docx"), "third words");
        QVERIFY(run.start({"c.docx"}) && run.awaitEditing("third words"));
        QCOMPARE(run.awaitExit(run.launch({"a.docx", "b.docx"})), 0);
        E2E_COMPARE(run.tabs(), (QStringList{"c.docx", "a.docx", "b.docx"}));
        QVERIFY(run.click("ZDrovTab", "b.docx", Qt::RightButton) && run.click("MenuItem", "Close"));
        E2E_COMPARE(run.tabs(), (QStringList{"c.docx", "a.docx"}));
        QVERIFY(run.awaitEditing("first words"));

        QWidget other;
        other.setWindowTitle("other");
        other.setGeometry(QGuiApplication::primaryScreen()->geometry());
        other.show();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QCOMPARE(run.awaitExit(run.launch({"a.docx"})), 0);
        // One click, with no second try: the tab it is on is current and its document takes the keys.
        const test::Seen tab = run.await("ZDrovTab", "c.docx");
        QVERIFY(tab);
        test::click(tab.rect.center());
        QVERIFY2(QTest::qWaitFor([&] { return run.currentTab() == "c.docx"; }, test::Patience),
                 qPrintable(run.describeScreen()));
        QVERIFY(run.awaitEditing("third words"));
    }

    void aLaunchOfAnOpenDocumentBringsItsTabForward_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("ownWindow");
        QTest::newRow("text") << "a.docx" << false;
        QTest::newRow("spreadsheet") << "a.xlsx" << false;
        QTest::newRow("presentation") << "a.pptx" << false;
        QTest::newRow("text in a window of its own") << "a.docx" << true;
    }

    /// A document open behind the tab of a text document opened before it, or torn off into a window of its own, and
    /// handed over by a launch that comes just after another one, as when the user opens files one after the other
    /// from another program: its tab comes to the front, in the window in front, however soon after the other launch
    /// it comes.
    void aLaunchOfAnOpenDocumentBringsItsTabForward()
    {
        QFETCH(QString, name);
        QFETCH(bool, ownWindow);
        test::DraggingRun run;
        QVERIFY(run.startWith({"b.docx", name}));
        if (ownWindow)
            QVERIFY(run.tearOff(name));
        QVERIFY(run.shows("b.docx", "b.docx"));
        QWidget other;
        other.setWindowTitle("other");
        other.setGeometry(QGuiApplication::primaryScreen()->geometry());
        other.show();
        QVERIFY(QTest::qWaitForWindowActive(&other));

        test::writeFile(run.path("c.docx"), "c.docx");
        QCOMPARE(run.awaitExit(run.launch({"c.docx"})), 0);
        QCOMPARE(run.awaitExit(run.launch({name})), 0);
        const auto inFront = [&] {
            const test::Seen tab = run.find("ZDrovTab", name);
            return tab.is("checked") && os::activeWindow() == tab.window();
        };
        E2E_VERIFY(inFront());
        QVERIFY(run.awaitEditing(name));
        QCOMPARE(run.windows(), ownWindow ? (test::DraggingRun::Windows{"b.docx c.docx", name})
                                          : (test::DraggingRun::Windows{"b.docx " + name + " c.docx"}));
    }
};

} // namespace

DROV_GUI_TEST_MAIN(TestHandedOverClick)
#include "tst_handedoverclick.moc"
