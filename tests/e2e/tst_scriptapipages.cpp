#include "support/pageserver.h"
#include "support/shell/suiterun.h"
#include "support/switches.h"
#include "support/testmain.h"

namespace {

// Opens the second page in a script-API tab of its own as it loads; a click into it brings that tab back.
const QByteArray DriverPage = R"(<!doctype html><title>Driver</title>
<body style="margin: 0"><div id="area" style="position: fixed; inset: 0"></div><script>
var winId = null;
function idOf(answer) {
    for (var value = answer; value; value = value.value) {
        if (value.jsApiBrowserPageWinId !== undefined)
            return value.jsApiBrowserPageWinId;
    }
    return null;
}
drov.ready.then(function () {
    return drov.Application.CreateDrovBrowserPage({url: location.origin + "/second.html"});
}).then(function (answer) {
    winId = idOf(answer);
    document.title = winId ? "Driver" : "Driver failed " + JSON.stringify(answer);
});
document.getElementById("area").onclick = function () {
    drov.Application.ActivateDrovBrowserPage({jsApiBrowserPageWinId: winId}).then(function (answer) {
        document.title = "Driver " + answer.code;
    });
};
</script></body>)";

const QByteArray SecondPage = R"(<!doctype html><title>Second</title><body>second</body>)";

} // namespace

/// Pages of the suite that open and bring back tabs of their own through the script objects.
class TestScriptApiPages : public QObject
{
    Q_OBJECT

private slots:
    void aPageOpensATabAndBringsItBack()
    {
        test::SuiteRun run;
        test::PageServer server;
        server.addPage("/driver.html", DriverPage);
        server.addPage("/second.html", SecondPage);
        test::setSwitches({{"Servers", QJsonObject{{"root", server.trustedUrl("/").toString()}}}});
        test::trustOrigins({server.trustedUrl().toString()});
        // A tab web widget's page gets the script core's objects.
        QVERIFY(run.start({test::tabBrowserLink(server.trustedUrl("/driver.html"), "driver")}));

        // The new tab is named by its page and comes to the front.
        E2E_COMPARE(run.currentTab(), QString("Second"));
        E2E_VERIFY(run.tabs().contains("Driver"));
        QCOMPARE(server.requests("/second.html"), 1);

        QVERIFY(run.click("ZDrovTab", "Driver"));
        E2E_COMPARE(run.currentTab(), QString("Driver"));
        QVERIFY(run.click("QWebEngineView"));
        E2E_COMPARE(run.currentTab(), QString("Second"));
        E2E_VERIFY(run.tabs().contains("Driver 0"));
        run.savePicture("scriptapipages");
        QCOMPARE(server.requests("/second.html"), 1);
    }
};

DROV_GUI_TEST_MAIN(TestScriptApiPages)
#include "tst_scriptapipages.moc"
