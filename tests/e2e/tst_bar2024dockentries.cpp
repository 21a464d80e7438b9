#include "servedcloud.h"
#include "support/files.h"
#include "support/remoteconfig.h"
#include "support/shell/draggingrun.h"
#include "support/switches.h"
#include "support/testmain.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

constexpr char AiEntry[] = "ombrelPanel";
constexpr char AiPanel[] = "ZServiceDockPanel";
constexpr char AiShownGroup[] = "Software/Tolvane/Rizoze/ConfigCenter/shared/ardooffice/plugins/zardoombrel";
// The remote configuration of the assistant's entry.
constexpr qint64 AssistantProject = 128;
constexpr qint64 AssistantModule = 65657;

/// What the configuration centre holds in the user's registry for the AI entry's shown state; null when nothing.
QJsonValue storedAiShown(const test::SuiteRun &run)
{
    const QJsonObject all =
        QJsonDocument::fromJson(test::readFile(run.path("../config/ardooffice/registry.json"))).object();
    return all.value(AiShownGroup).toObject().value("dockpanelshow");
}

} // namespace

/// The 2024 bar's AI-assistant entry, which its switches and remote configuration offer to a signed-in account.
class TestBar2024DockEntries : public QObject
{
    Q_OBJECT

private slots:
    void theAiEntryOpensAndClosesItsPanelAndStoresItsStateForTheAccount()
    {
        test::DraggingRun run;
        test::setSwitches({{"Account", true},
                           {"AccountSDK", true},
                           {"OmbrelDockEntrance", true},
                           {"OmbrelDockEntryVisible", QJsonObject{{"support", true}, {"defaultVisible", true}}}});
        test::writeRemoteGroup(AssistantModule, {{"isVisible", true}, {"isSupport", true}}, AssistantProject);
        QVERIFY(test::runCloudService({"account", "add", "alice"}, "secret\n"));
        QVERIFY(run.startWith({"a.docx"}));
        // A guest has no assistant, and nothing is stored for nobody.
        QVERIFY(!run.find(AiEntry));
        QVERIFY(storedAiShown(run).isUndefined());

        QVERIFY(run.click("ZDrovHeaderAvatar"));
        test::signInWithLoginForm(run);
        const test::Seen entry = run.await(AiEntry);
        QVERIFY(entry);
        E2E_COMPARE(storedAiShown(run), QJsonValue(true));

        test::click(entry.rect.center());
        QVERIFY(run.await(AiPanel));
        QVERIFY(run.click(AiEntry));
        E2E_VERIFY(!run.find(AiPanel));
        QVERIFY(run.click(AiEntry));
        QVERIFY(run.await(AiPanel));

        // Signed out, the entry goes and takes its open panel with it, and the state stored for the account stays
        // as it was.
        QVERIFY(test::runCloudService({"logout"}));
        E2E_VERIFY(!run.find(AiEntry));
        E2E_VERIFY(!run.find(AiPanel));
        QCOMPARE(storedAiShown(run), QJsonValue(true));
    }
};

DROV_GUI_TEST_MAIN(TestBar2024DockEntries)
#include "tst_bar2024dockentries.moc"
