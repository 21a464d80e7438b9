#include "servedcloud.h"
#include "support/shell/draggingrun.h"
#include "support/switches.h"
#include "support/testmain.h"

namespace {

constexpr char SpaceButton[] = "ZDrovFixedTabButton";
constexpr char Government[] = "Ardo Government Affairs";
constexpr char Medical[] = "Medical Space";

} // namespace

/// The 2024 bar's government and medical spaces, which follow the signed-in account.
class TestBar2024AccountSpaces : public QObject
{
    Q_OBJECT

private slots:
    void theMedicalSpaceIsForCompanyAccounts()
    {
        test::DraggingRun run;
        test::setSwitches(
            {{"Account", true}, {"AccountSDK", true}, {"ArdoGovAffairsEntry", true}, {"ArdoCuravelEntry", true}});
        QVERIFY(test::runCloudService({"account", "add", "firm", "--company", "4711", "Firm"}, "secret\n"));
        QVERIFY(test::runCloudService({"account", "add", "pat"}, "secret\n"));
        QVERIFY(run.startWith({"a.docx"}));
        QVERIFY(!run.find(SpaceButton, Government) && !run.find(SpaceButton, Medical));

        // A company account shows the medical space at once; the government space needs resources it lacks.
        QVERIFY(run.click("ZDrovHeaderAvatar"));
        test::signInWithLoginForm(run, "firm", "secret");
        QVERIFY(run.await(SpaceButton, Medical));
        QVERIFY(!run.find(SpaceButton, Government));

        QVERIFY(test::runCloudService({"logout"}));
        E2E_VERIFY(!run.find(SpaceButton, Medical));
        QVERIFY(!run.find(SpaceButton, Government));

        QVERIFY(run.click("ZDrovHeaderAvatar"));
        test::signInWithLoginForm(run, "pat", "secret");
        E2E_COMPARE(run.find("ZDrovHeaderAvatar").details["accessibleName"].toString(), QString("Account"));
        QVERIFY(!run.find(SpaceButton, Medical) && !run.find(SpaceButton, Government));
    }
};

DROV_GUI_TEST_MAIN(TestBar2024AccountSpaces)
#include "tst_bar2024accountspaces.moc"
