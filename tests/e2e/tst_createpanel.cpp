/*
 * Drives the shell through the panel behind "+", by mouse and by key, and checks where the panel
 * stands, what it opens and when its library is loaded. Each test makes its own run, sets the
 * split-button switches and only then starts the shell, so none builds on another. Helpers turn
 * the button's rectangle into click points, and /proc shows whether the shell has the library in
 * memory. The later tests change the library or its version record before the start; a refusal
 * must leave a log line and no panel.
 */
#include "support/desktop.h"
#include "support/files.h"
#include "support/shell/draggingrun.h"
#include "support/shell/shelllog.h"
#include "support/switches.h"
#include "support/testmain.h"

namespace {

// The classic tab bar with "+" split into its main part and an arrow.
const QJsonObject SplitPlusOnClassicBar{{"DrovTabBar2024", true}, {"PDFDrovNewTabBtnUsingSplittedStyle", true}};
// The leading slash ties the match to the start of a file name, whatever folder the library is
// mapped from.
constexpr char ModuleLibrary[] = "/libzcreatefilepanel.so";
constexpr char NoModuleLine[] = "Load zcreatefilepanel module failed: modulePath is empty";

// Asks the kernel's list of mapped files, so it needs the shell still running: processId() is 0
// once the process has ended.
bool mapsModule(const QProcess &shell)
{
    return test::readFile(QString("/proc/%1/maps").arg(shell.processId())).contains(ModuleLibrary);
}

QPoint mainPartOf(const test::Seen &plus)
{
    // A quarter of the way in stays clear of the arrow at the right edge: a button with left 100
    // and width 40 is clicked at x = 110.
    return {plus.rect.left() + plus.rect.width() / 4, plus.rect.center().y()};
}

QPoint arrowPartOf(const test::Seen &plus)
{
    // QRect's right() is left + width - 1, so the same button gives 139 - 3 = 136.
    return {plus.rect.right() - 3, plus.rect.center().y()};
}

// The panel stands just below the button.
bool isUnder(const test::Seen &panel, const test::Seen &plus)
{
    // bottom() is the last row inside the button, so a panel that touches it has a gap of 1 and
    // passes, while one that overlaps it has 0 or less and fails.
    const int gap = panel.rect.top() - plus.rect.bottom();
    // A panel that was not found fails here, whatever gap came out of its rectangle. Sideways, any
    // overlap with the button is enough.
    return panel && gap > 0 && gap < 30 && panel.rect.right() > plus.rect.left()
           && panel.rect.left() < plus.rect.right();
}

bool backToStartPage(const test::SuiteRun &run)
{
    const QList<test::Seen> tabs = run.findAll("ZDrovTab");
    if (tabs.isEmpty())
        return false;
    test::click(tabs.first().rect.center());
    return bool(run.await("ZStartPage"));
}

} // namespace

class TestCreatePanel : public QObject
{
    Q_OBJECT

private slots:
    void panelUnderPlusMakesDocuments()
    {
        test::SuiteRun run;
        test::setSwitches(SplitPlusOnClassicBar);
        QProcess *shell = run.start();
        QVERIFY(shell && run.await("ZStartPage") && run.find("ZDrovTabBarImpl"));
        // Taken before the first request, so that the same check after it shows that the request
        // loaded the library.
        QVERIFY(!mapsModule(*shell));

        // On the start page Ctrl+N asks for the panel too.
        const test::Seen plus = run.await("ZDrovNewTabButton");
        test::pressKeys("ctrl+n");
        QVERIFY(isUnder(run.await("ZCreateFilePanel"), plus));
        QVERIFY(mapsModule(*shell));
        test::pressKeys("Escape");
        E2E_VERIFY(!run.find("ZCreateFilePanel"));

        // The keys reach the rows one by one and stop at the ends; Enter makes the document of the row reached.
        test::pressKeys("ctrl+n");
        QVERIFY(run.await("ZCreateFilePanel"));
        QVERIFY(!run.find("ZCreateFilePanel-Document").is("focused"));
        test::pressKeys("Down");
        E2E_VERIFY(run.find("ZCreateFilePanel-Document").is("focused"));
        // With the rows in the order Document, Spreadsheet, Presentation, the third Down stays on
        // Presentation and Up returns to Spreadsheet. Were the keys to wrap round, the third Down
        // would reach Document and Up would end on Presentation.
        for (const char *key : {"Down", "Down", "Down", "Up"})
            test::pressKeys(key);
        E2E_VERIFY(run.find("ZCreateFilePanel-Spreadsheet").is("focused"));
        run.savePicture("create-file-panel-keys");
        test::pressKeys("Return");
        QVERIFY(run.awaitEditing(""));
        E2E_COMPARE(run.tabs(), QStringList{"Workbook1"});
        QVERIFY(!run.find("ZCreateFilePanel"));
        QVERIFY(backToStartPage(run));

        // "+" has moved on behind the new tab.
        const test::Seen movedPlus = run.await("ZDrovNewTabButton");
        test::click(mainPartOf(movedPlus));
        QVERIFY(isUnder(run.await("ZCreateFilePanel"), movedPlus));
        run.savePicture("create-file-panel");
        QVERIFY(run.click("ZCreateFilePanel-Spreadsheet") && run.awaitEditing(""));
        E2E_COMPARE(run.tabs(), (QStringList{"Workbook1", "Workbook2"}));
        QVERIFY(!run.find("ZCreateFilePanel"));

        test::click(arrowPartOf(run.await("ZDrovNewTabButton")));
        QVERIFY(run.await("MenuItem", "Presentation"));
        QVERIFY(!run.find("ZCreateFilePanel"));
        run.savePicture("create-new-menu");
        QVERIFY(run.click("MenuItem", "Document") && run.awaitEditing(""));
        E2E_COMPARE(run.tabs().size(), 3);
    }

    void secondWindowHasAPanelOfItsOwn()
    {
        test::DraggingRun run;
        test::setSwitches(SplitPlusOnClassicBar);
        QVERIFY(run.startWith({"a.docx", "b.docx"}) && run.find("ZDrovTabBarImpl"));
        QVERIFY(run.tearOff("b.docx"));
        E2E_COMPARE(run.windows(), (test::DraggingRun::Windows{"a.docx", "b.docx"}));
        E2E_COMPARE(run.findAll("ZDrovNewTabButton").size(), 2);

        // The buttons are found once, before the loop. Their places hold because Escape closes
        // each panel without making a tab, and it also keeps one window's panel from being taken
        // for the next one's.
        for (const test::Seen &plus : run.findAll("ZDrovNewTabButton")) {
            test::click(mainPartOf(plus));
            const test::Seen panel = run.await("ZCreateFilePanel");
            QVERIFY(isUnder(panel, plus));
            test::pressKeys("Escape");
            E2E_VERIFY(!run.find("ZCreateFilePanel"));
        }
        test::click(mainPartOf(run.findAll("ZDrovNewTabButton").last()));
        QVERIFY(run.click("ZCreateFilePanel-Presentation") && run.awaitEditing(""));
        E2E_COMPARE(run.windows().size(), 2);
    }

    // A module in its place that is no library is logged at each request and shows nothing.
    void aLibraryThatDoesNotLoadGivesNoPanel()
    {
        test::SuiteRun run;
        test::setSwitches(SplitPlusOnClassicBar);
        run.uninstall("modules/libzcreatefilepanel.so");
        // The file exists but has no ELF header, so the path is found and the loading itself
        // fails. The log line then carries "modulePath=" and not "modulePath is empty".
        test::writeFile(run.path("../installation/modules/libzcreatefilepanel.so"), QByteArray(4096, 'x'));
        QProcess *shell = run.start();
        QVERIFY(shell && run.await("ZStartPage"));

        test::click(mainPartOf(run.await("ZDrovNewTabButton")));
        E2E_VERIFY(!test::shellLines(run, "Load zcreatefilepanel module failed: modulePath=").isEmpty());
        QVERIFY(!run.find("ZCreateFilePanel"));
        QCOMPARE(run.tabs(), QStringList());
    }

    void versionRecordDecidesTheModule_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("same major") << QByteArray("1.7.3\n") << true;
        QTest::newRow("other major") << QByteArray("2.0.0") << false;
        QTest::newRow("two numbers") << QByteArray("1.0") << false;
        QTest::newRow("empty") << QByteArray("") << false;
        // A default QByteArray is null, unlike QByteArray("") in the row above; the test writes no
        // record for it.
        QTest::newRow("missing") << QByteArray() << false;
        QTest::newRow("zero bytes") << QByteArray(1 << 20, '\0') << false;
    }

    void versionRecordDecidesTheModule()
    {
        QFETCH(QByteArray, record);
        QFETCH(bool, accepted);
        test::SuiteRun run;
        test::setSwitches(SplitPlusOnClassicBar);
        // The library lies beside this folder, not in it, so only the record differs between the
        // rows.
        run.uninstall("modules/zcreatefilepanel");
        if (!record.isNull())
            test::writeFile(run.path("../installation/modules/zcreatefilepanel/version.tag"), record);
        QProcess *shell = run.start();
        QVERIFY(shell && run.await("ZStartPage"));

        test::click(mainPartOf(run.await("ZDrovNewTabButton")));
        if (accepted) {
            QVERIFY(run.await("ZCreateFilePanel"));
            QVERIFY(mapsModule(*shell));
            return;
        }
        const auto refused = [&run] {
            const QStringList lines = test::shellLines(run, NoModuleLine);
            // False while no line has been logged, since any_of over an empty list is false.
            return std::any_of(lines.begin(), lines.end(),
                               [](const QString &line) { return line.endsWith(NoModuleLine); });
        };
        E2E_VERIFY(refused());
        QVERIFY(!run.find("ZCreateFilePanel"));
        QVERIFY(!mapsModule(*shell));
        QCOMPARE(run.tabs(), QStringList());
    }
};

DROV_GUI_TEST_MAIN(TestCreatePanel)
#include "tst_createpanel.moc"
