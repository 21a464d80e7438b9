#include "support/desktop.h"
#include "support/shell/suiterun.h"
#include "support/switches.h"
#include "support/testmain.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

QPoint mainPartOf(const test::Seen &plus)
{
    return {plus.rect.left() + plus.rect.width() / 4, plus.rect.center().y()};
}

QPoint arrowPartOf(const test::Seen &plus)
{
    return {plus.rect.right() - 3, plus.rect.center().y()};
}

// Just below the button, inside the window and the screen.
bool isPlacedUnder(const test::Seen &panel, const test::Seen &plus, const test::Seen &window)
{
    const int gap = panel.rect.top() - plus.rect.bottom();
    return panel && gap > 0 && gap < 30 && window.rect.contains(panel.rect)
           && QGuiApplication::primaryScreen()->geometry().contains(panel.rect);
}

} // namespace

/// The 2024 bar's "+" split into its main part and an arrow, with the create-file module installed.
class TestBar2024CreatePanel : public QObject
{
    Q_OBJECT

private slots:
    void plusOpensThePanelAndItsArrowTheMenu()
    {
        test::SuiteRun run;
        test::setSwitches({{"PDFDrovNewTabBtnUsingSplittedStyle", true}});
        QVERIFY(run.start() && run.await("ZStartPage") && run.find("ZDrovTabBar2024"));
        const test::Seen window = run.find("ZDrovMainWindow");
        const test::Seen plus = run.await("ZDrovNewTabButton");

        test::click(mainPartOf(plus));
        QVERIFY(isPlacedUnder(run.await("ZCreateFilePanel"), plus, window));

        // The press on "+" that closes the panel does not open it again; the next click does.
        test::click(mainPartOf(plus));
        E2E_VERIFY(!run.find("ZCreateFilePanel"));
        QVERIFY(run.await("ZDrovNewTabButton") && !run.find("ZCreateFilePanel"));
        test::click(mainPartOf(plus));
        QVERIFY(isPlacedUnder(run.await("ZCreateFilePanel"), plus, window));
        test::pressKeys("Escape");
        E2E_VERIFY(!run.find("ZCreateFilePanel"));

        test::click(arrowPartOf(plus));
        QVERIFY(run.await("MenuItem", "Presentation"));
        QVERIFY(!run.find("ZCreateFilePanel"));
        QVERIFY(run.click("MenuItem", "Document") && run.awaitEditing(""));
        E2E_COMPARE(run.tabs().size(), 1);
    }
};

DROV_GUI_TEST_MAIN(TestBar2024CreatePanel)
#include "tst_bar2024createpanel.moc"
