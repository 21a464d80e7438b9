#include "assistantentry.h"
#include "servedcloud.h"
#include "support/files.h"
#include "support/shell/draggingrun.h"
#include "support/switches.h"
#include "support/testmain.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

constexpr char AiShownGroup[] = "Software/Tolvane/Rizoze/ConfigCenter/shared/ardooffice/plugins/zardoombrel";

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
        test::setSwitches(test::assistantSwitches());
        test::writeAssistantConfiguration();
        QVERIFY(test::runCloudService({"account", "add", "alice"}, "secret\n"));
        QVERIFY(run.startWith({"a.docx"}));
        // A guest has no assistant, and nothing is stored for nobody.
        QVERIFY(!run.find(test::AssistantEntry));
        QVERIFY(storedAiShown(run).isUndefined());

        test::signInFromAvatar(run);
        const test::Seen entry = run.await(test::AssistantEntry);
        QVERIFY(entry);
        E2E_COMPARE(storedAiShown(run), QJsonValue(true));

        test::click(entry.rect.center());
        QVERIFY(run.await(test::AssistantPanel));
        QVERIFY(run.click(test::AssistantEntry));
        E2E_VERIFY(!run.find(test::AssistantPanel));
        QVERIFY(run.click(test::AssistantEntry));
        QVERIFY(run.await(test::AssistantPanel));

        // Signed out, the entry goes and takes its open panel with it, and the state stored for the account stays
        // as it was.
        QVERIFY(test::runCloudService({"logout"}));
        E2E_VERIFY(!run.find(test::AssistantEntry));
        E2E_VERIFY(!run.find(test::AssistantPanel));
        QCOMPARE(storedAiShown(run), QJsonValue(true));
    }
};

DROV_GUI_TEST_MAIN(TestBar2024DockEntries)
#include "tst_bar2024dockentries.moc"
