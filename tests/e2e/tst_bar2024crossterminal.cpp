/*
 * Runs the shell with the cross-terminal button switched on and checks when the bar shows it. One
 * test flips the hide key in the common settings while the shell runs, first with one document and
 * then with twelve. The other clicks the button and expects the tab list's button in its place.
 * Both need their switches and the plugin setting written before the shell starts.
 */
#include "support/files.h"
#include "support/shell/draggingrun.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "zrt/settings.h"

namespace {

constexpr char HideKey[] = "EntryControl/entry/crossTerminalBtn/hide";

// The tab list's button has the same class, so only the tool tip tells them apart; either of two
// texts counts. With no match the result is an empty Seen, which tests as false.
test::Seen crossTerminalButton(const test::SuiteRun &run)
{
    for (const test::Seen &seen : run.findAll("ZDrovTabFileListButton")) {
        const QString tip = seen.details["toolTip"].toString();
        if (tip == "Work with ARDO Office" || tip == "Access the tab")
            return seen;
    }
    return {};
}

test::Seen withToolTip(const test::SuiteRun &run, const QString &kind, const QString &toolTip)
{
    for (const test::Seen &seen : run.findAll(kind)) {
        if (seen.details["toolTip"].toString() == toolTip)
            return seen;
    }
    return {};
}

} // namespace

/// The 2024 bar's cross-terminal button under the entry control of the runtime library.
class TestBar2024CrossTerminal : public QObject
{
    Q_OBJECT

private slots:
    void theEntryControlHidesAndShowsTheButtonAtOnce()
    {
        test::DraggingRun run;
        test::setSwitches({{"CrossTerminalBtn", true}});
        // The work area's cross-device entry, which the installation ships off.
        zrt::ZPluginsSettings().setValue("zdrovworkarea/crossTerminalEntranceVisible", true);
        QVERIFY(run.startWith({"a.docx"}));
        E2E_VERIFY(crossTerminalButton(run));

        zrt::ZCommonSettings().setValue(HideKey, true);
        E2E_VERIFY(!crossTerminalButton(run));
        zrt::ZCommonSettings().setValue(HideKey, false);
        E2E_VERIFY(crossTerminalButton(run));

        // Hidden, it stays hidden while documents fill the bar.
        zrt::ZCommonSettings().setValue(HideKey, true);
        E2E_VERIFY(!crossTerminalButton(run));
        QStringList more;
        // Eleven more documents, b to l, make twelve with "a.docx". Each holds its own name as
        // text, so awaiting "l.docx" below waits for the last one.
        for (const QChar letter : QString("bcdefghijkl")) {
            more << QString(letter) + ".docx";
            test::writeFile(run.path(more.last()), more.last().toUtf8());
        }
        run.launch(more);
        QVERIFY(run.awaitEditing("l.docx"));
        QVERIFY(!crossTerminalButton(run));
        zrt::ZCommonSettings().setValue(HideKey, false);
        // The button's return with the bar this full shows that the key had hidden it, not a lack
        // of room.
        E2E_VERIFY(crossTerminalButton(run));
    }

    // The work area here has no cross-device panel to start, so the list of tabs opens in its place.
    void aPanelThatFailsToStartGivesWayToTheTabList()
    {
        test::DraggingRun run;
        test::setSwitches({{"CrossTerminalBtn", true}, {"TabFileListButton", true}});
        zrt::ZPluginsSettings().setValue("zdrovworkarea/crossTerminalEntranceVisible", true);
        QVERIFY(run.startWith({"a.docx", "b.docx"}));
        test::Seen button;
        // The assignment keeps the button as found, for the click and for comparing its place
        // after it has gone.
        E2E_VERIFY(button = crossTerminalButton(run));
        test::click(button.rect.center());
        E2E_VERIFY(!crossTerminalButton(run));
        E2E_COMPARE(run.findAll("ZDrovTabFileListItemWidget").size(), 2);
        test::Seen list;
        E2E_VERIFY((list = withToolTip(run, "ZDrovTabFileListButton", "Tab List")).rect == button.rect);
    }
};

DROV_GUI_TEST_MAIN(TestBar2024CrossTerminal)
#include "tst_bar2024crossterminal.moc"
