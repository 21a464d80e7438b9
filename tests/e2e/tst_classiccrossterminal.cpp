#include "support/files.h"
#include "support/shell/draggingrun.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "zrt/settings.h"

namespace {

constexpr char HideKey[] = "EntryControl/entry/crossTerminalBtn/hide";
constexpr char Button[] = "CrossTerminalBtn";

// The classic bar, with its cross-terminal button and the work area's cross-device entry, which the installation ships
// off.
void showCrossTerminalButton(const QJsonObject &more = {})
{
    QJsonObject switches{{"DrovTabBar2024", true}, {"CrossTerminalBtn", true}};
    for (auto item = more.begin(); item != more.end(); ++item)
        switches.insert(item.key(), item.value());
    test::setSwitches(switches);
    zrt::ZPluginsSettings().setValue("zdrovworkarea/crossTerminalEntranceVisible", true);
}

} // namespace

/// The classic bar's cross-terminal button under the entry control of the runtime library.
class TestClassicCrossTerminal : public QObject
{
    Q_OBJECT

private slots:
    void theEntryControlHidesAndShowsTheButtonAtOnce()
    {
        test::DraggingRun run;
        showCrossTerminalButton();
        QVERIFY(run.startWith({"a.docx"}));
        QVERIFY(run.await(Button));

        zrt::ZCommonSettings().setValue(HideKey, true);
        E2E_VERIFY(!run.find(Button));
        zrt::ZCommonSettings().setValue(HideKey, false);
        E2E_VERIFY(run.find(Button));

        // Hidden, it stays hidden while documents fill the bar past its scroll arrows.
        zrt::ZCommonSettings().setValue(HideKey, true);
        E2E_VERIFY(!run.find(Button));
        QStringList more;
        for (const QChar letter : QString("bcdefghijklmnopq")) {
            more << QString(letter) + ".docx";
            test::writeFile(run.path(more.last()), more.last().toUtf8());
        }
        run.launch(more);
        QVERIFY(run.awaitEditing("q.docx"));
        E2E_VERIFY(!run.findAll("ZScrollWidgetArrow").isEmpty());
        QVERIFY(!run.find(Button));
        zrt::ZCommonSettings().setValue(HideKey, false);
        E2E_VERIFY(run.find(Button));
    }

    // The work area here has no cross-device panel to start, so the list of tabs opens in its place.
    void aPanelThatFailsToStartGivesWayToTheTabList()
    {
        test::DraggingRun run;
        showCrossTerminalButton({{"TabFileListButton", true}});
        QVERIFY(run.startWith({"a.docx", "b.docx"}));
        const test::Seen button = run.await(Button);
        QVERIFY(button);
        test::click(button.rect.center());
        E2E_VERIFY(!run.find(Button));
        E2E_COMPARE(run.findAll("ZDrovTabFileListItemWidget").size(), 2);
        test::Seen list;
        E2E_VERIFY((list = run.find("ZDrovTabFileListButton")).rect == button.rect);
    }
};

DROV_GUI_TEST_MAIN(TestClassicCrossTerminal)
#include "tst_classiccrossterminal.moc"
