#include "servedcloud.h"
#include "support/desktop.h"
#include "support/remoteconfig.h"
#include "support/shell/draggingrun.h"
#include "support/switches.h"
#include "support/testmain.h"

#include <QImage>
#include <QJsonObject>

namespace {

constexpr char AiEntry[] = "ombrelPanel";
constexpr char AiPanel[] = "ZServiceDockPanel";
// The remote configuration of the assistant's entry.
constexpr qint64 AssistantProject = 128;
constexpr qint64 AssistantModule = 65657;

} // namespace

/// The pressed look of the 2024 bar's AI-assistant entry, which stands for its panel being open.
class TestBar2024DockEntryLook : public QObject
{
    Q_OBJECT

private slots:
    void theLookFollowsTheClicksAndGoesWithTheDock()
    {
        test::DraggingRun run;
        test::setSwitches({{"Account", true},
                           {"AccountSDK", true},
                           {"OmbrelDockEntrance", true},
                           {"OmbrelDockEntryVisible", QJsonObject{{"support", true}, {"defaultVisible", true}}}});
        test::writeRemoteGroup(AssistantModule, {{"isVisible", true}, {"isSupport", true}}, AssistantProject);
        QVERIFY(test::runCloudService({"account", "add", "alice"}, "secret\n"));
        QVERIFY(run.startWith({"a.docx"}));
        QVERIFY(run.click("ZDrovHeaderAvatar"));
        test::signInWithLoginForm(run);
        const test::Seen entry = run.await(AiEntry);
        QVERIFY(entry);

        const QPoint away = run.find("ZDrovMainWindow").rect.center();
        const auto look = [&] {
            test::movePointer(away);
            return test::grabScreen(run.find(AiEntry).rect);
        };
        const QImage normal = look();

        // Each click toggles the panel and the look with it.
        test::click(entry.rect.center());
        QVERIFY(run.await(AiPanel));
        E2E_VERIFY(look() != normal);
        QVERIFY(run.click(AiEntry));
        E2E_VERIFY(!run.find(AiPanel));
        E2E_VERIFY(look() == normal);

        // Signing out takes the entry away and hides the dock with its panel; the look goes with the dock, so the entry
        // that the next sign-in brings back shows the panel closed.
        QVERIFY(run.click(AiEntry));
        QVERIFY(run.await(AiPanel));
        E2E_VERIFY(look() != normal);
        QVERIFY(test::runCloudService({"logout"}));
        E2E_VERIFY(!run.find(AiEntry));
        E2E_VERIFY(!run.find(AiPanel));
        QVERIFY(run.click("ZDrovHeaderAvatar"));
        test::signInWithLoginForm(run);
        QVERIFY(run.await(AiEntry));
        QVERIFY(!run.find(AiPanel));
        E2E_VERIFY(look() == normal);
    }
};

DROV_GUI_TEST_MAIN(TestBar2024DockEntryLook)
#include "tst_bar2024dockentrylook.moc"
