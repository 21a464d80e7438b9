#include "assistantentry.h"
#include "servedcloud.h"
#include "support/desktop.h"
#include "support/shell/draggingrun.h"
#include "support/switches.h"
#include "support/testmain.h"

#include <QImage>
#include <QJsonObject>

namespace {

} // namespace

/// The pressed look of the 2024 bar's AI-assistant entry, which stands for its panel being open.
class TestBar2024DockEntryLook : public QObject
{
    Q_OBJECT

private slots:
    void theLookFollowsTheClicksAndGoesWithTheDock()
    {
        test::DraggingRun run;
        test::setSwitches(test::assistantSwitches());
        test::writeAssistantConfiguration();
        QVERIFY(test::runCloudService({"account", "add", "alice"}, "secret\n"));
        QVERIFY(run.startWith({"a.docx"}));
        test::signInFromAvatar(run);
        const test::Seen entry = run.await(test::AssistantEntry);
        QVERIFY(entry);

        const QPoint away = run.find("ZDrovMainWindow").rect.center();
        const auto look = [&] {
            test::movePointer(away);
            return test::grabScreen(run.find(test::AssistantEntry).rect);
        };
        const QImage normal = look();

        // Each click toggles the panel and the look with it.
        test::click(entry.rect.center());
        QVERIFY(run.await(test::AssistantPanel));
        E2E_VERIFY(look() != normal);
        QVERIFY(run.click(test::AssistantEntry));
        E2E_VERIFY(!run.find(test::AssistantPanel));
        E2E_VERIFY(look() == normal);

        // Signing out takes the entry away and hides the dock with its panel; the look goes with the dock, so the entry
        // that the next sign-in brings back shows the panel closed.
        QVERIFY(run.click(test::AssistantEntry));
        QVERIFY(run.await(test::AssistantPanel));
        E2E_VERIFY(look() != normal);
        QVERIFY(test::runCloudService({"logout"}));
        E2E_VERIFY(!run.find(test::AssistantEntry));
        E2E_VERIFY(!run.find(test::AssistantPanel));
        test::signInFromAvatar(run);
        QVERIFY(run.await(test::AssistantEntry));
        QVERIFY(!run.find(test::AssistantPanel));
        E2E_VERIFY(look() == normal);
    }
};

DROV_GUI_TEST_MAIN(TestBar2024DockEntryLook)
#include "tst_bar2024dockentrylook.moc"
