#include "entryinstall.h"
#include "servedcloud.h"
#include "signedin.h"
#include "support/shell/draggingrun.h"
#include "support/switches.h"
#include "support/testmain.h"

namespace {

// The space buttons are the bar's only tab-like buttons in this configuration.
constexpr char SpaceButton[] = "ZDrovFixedTabButton";

int shownSpaces(const test::SuiteRun &run)
{
    return run.findAll(SpaceButton).size();
}

} // namespace

/// The 2024 bar's government and medical spaces, which follow the signed-in account.
class TestBar2024AccountSpaces : public QObject
{
    Q_OBJECT

private slots:
    void theMedicalSpaceIsForCompanyAccounts()
    {
        test::DraggingRun run;
        QVERIFY(test::installModule(run, "zdrovgovaffairs") && test::installModule(run, "zcuravel"));
        test::setSwitches(
            {{"Account", true}, {"AccountSDK", true}, {"ArdoGovAffairsEntry", true}, {"ArdoCuravelEntry", true}});
        QVERIFY(test::runCloudService({"account", "add", "firm", "--company", "4711", "Firm"}, "secret\n"));
        QVERIFY(test::runCloudService({"account", "add", "pat"}, "secret\n"));
        QVERIFY(run.startWith({"a.docx"}));
        QCOMPARE(shownSpaces(run), 0);

        // A company account shows the medical space at once; the government space needs resources it lacks.
        test::signInFromAvatar(run, "firm");
        E2E_COMPARE(shownSpaces(run), 1);

        QVERIFY(test::runCloudService({"logout"}));
        E2E_COMPARE(shownSpaces(run), 0);

        test::signInFromAvatar(run, "pat");
        E2E_VERIFY(test::namesASignedInAccount(run.find("ZDrovHeaderAvatar").details["accessibleName"].toString()));
        QCOMPARE(shownSpaces(run), 0);
    }
};

DROV_GUI_TEST_MAIN(TestBar2024AccountSpaces)
#include "tst_bar2024accountspaces.moc"
