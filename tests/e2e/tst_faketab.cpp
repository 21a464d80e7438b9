#include "barentries.h"
#include "os/paths.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/pageserver.h"
#include "support/shell/suiterun.h"
#include "support/switches.h"
#include "support/testmain.h"

#include <QElapsedTimer>

namespace {

// Opens the page that asks for the promotion tabs in a script-API tab, which takes its place in the page stack.
const QByteArray DriverPage = R"(<!doctype html><title>Driver</title><body><script>
drov.ready.then(function () {
    return drov.Application.CreateDrovBrowserPage({url: location.origin + "/promoter.html"});
}).then(function (answer) {
    document.title = answer.code === 0 ? "Driver" : "Driver failed " + JSON.stringify(answer);
});
</script></body>)";

// Asks for two promotion tabs and shows in its title each record with which the shell calls it back: the id, the
// action, and "+" when the tab that a click opened was closed.
const QByteArray PromoterPage = R"(<!doctype html><title>Promoter</title><body><script>
var calls = [];
function report(answer) {
    var record = typeof answer.value === "string" ? JSON.parse(answer.value) : answer.value;
    calls.push(record.id + ":" + record.action + (record.alreadyActivate ? "+" : ""));
    document.title = "Promoter " + calls.join(" ");
}
function offer(id, title) {
    return drov.Application.CreateDrovFakeTab({id: id, titleText: title, url: location.origin + "/offer.html"},
                                              report);
}
drov.ready.then(function () {
    return offer("spring", "Spring offer");
}).then(function (first) {
    return offer("summer", "Summer offer").then(function (second) { return [first, second]; });
}).then(function (answers) {
    var made = answers.every(function (answer) { return answer.code === 0; });
    document.title = made ? "Promoter ready" : "Promoter failed " + JSON.stringify(answers);
});
</script></body>)";

// Once its tab is no longer in front, asks for promotion tabs that cannot be made and for some that wait for a click,
// one of them with a title far longer than a tab can show, which the shell lays out as fast as any other; then for one
// that opens itself.
const QByteArray LatePromoterPage = R"(<!doctype html><title>Late promoter</title><body><script>
function offer(config) {
    config.id = config.id || "bad";
    return drov.Application.CreateDrovFakeTab(config, function () {});
}
var asked = false;
document.addEventListener("visibilitychange", function () {
    if (document.visibilityState !== "hidden" || asked)
        return;
    asked = true;
    var url = location.origin + "/offer.html";
    Promise.all([
        offer({titleText: "", url: url}),
        offer({titleText: "No address", url: ""}),
        offer({titleText: ["list"], url: {host: "map"}, autoActive: "yes"}),
        offer({titleText: "Not a picture", url: url, autoActive: false, use_custom_icon: true,
               icon_base64data: btoa("no picture")}),
        offer({titleText: "x".repeat(1000000), url: url, autoActive: false}),
    ]).then(function () {
        return offer({id: "autumn", titleText: "Autumn offer", url: url});
    });
});
drov.ready.then(function () { document.title = "Late promoter waiting"; });
</script></body>)";

const QByteArray OfferPage = R"(<!doctype html><title>Offer</title><body>offer</body>)";

// The fields of this run's promotion-tab statistics, as "id action".
QStringList launches()
{
    QStringList found;
    for (const QByteArray &line : test::readFile(os::dataDir() + "/statistics/events.jsonl").split('\n')) {
        const QJsonObject event = QJsonDocument::fromJson(line).object();
        const QJsonObject fields = event["fields"].toObject();
        if (event["name"] == "zdrovane_tab_launch" && fields["type"] == "faketab")
            found << fields["id"].toString() + ' ' + fields["action"].toString();
    }
    return found;
}

} // namespace

/// Promotion tabs that a page of the suite asks for through the script objects, and the calls that they make back.
class TestFakeTab : public QObject
{
    Q_OBJECT

private slots:
    void aPromotionTabCallsItsPageBack_data()
    {
        QTest::addColumn<bool>("classic");
        QTest::newRow("2024 bar") << false;
        QTest::newRow("classic bar") << true;
    }

    void aPromotionTabCallsItsPageBack()
    {
        QFETCH(bool, classic);
        test::SuiteRun run;
        test::PageServer server;
        server.addPage("/driver.html", DriverPage);
        server.addPage("/promoter.html", PromoterPage);
        server.addPage("/offer.html", OfferPage);
        test::setSwitches(
            {{"Servers", QJsonObject{{"root", server.trustedUrl("/").toString()}}}, {"DrovTabBar2024", classic}});
        test::trustOrigins({server.trustedUrl().toString()});
        // A tab web widget's page gets the script core's objects.
        QVERIFY(run.start({test::tabBrowserLink(server.trustedUrl("/driver.html"), "driver")}));
        E2E_COMPARE(run.currentTab(), QString("Promoter ready"));

        // Both stand right after the start tab, the later first; neither opens anything before it is clicked.
        const test::Seen spring = run.await("ZDrovFixedTabButton", "Spring offer");
        const test::Seen summer = run.await("ZDrovFixedTabButton", "Summer offer");
        QVERIFY(spring && summer);
        const test::Seen start = run.findAll("ZDrovTab").value(0);
        const test::Seen driver = run.find("ZDrovTab", "Driver");
        // The classic bar's tab-like buttons reach a little over their neighbours.
        const auto centre = [](const test::Seen &seen) { return seen.rect.center().x(); };
        QVERIFY(centre(start) < centre(summer) && centre(summer) < centre(spring) && centre(spring) < centre(driver));
        QCOMPARE(spring.rect.center().y(), driver.rect.center().y());
        run.savePicture(classic ? "faketab-classic" : "faketab");
        QCOMPARE(server.requests("/offer.html"), 0);

        // A click opens the address in a tab of its own and goes; closing that tab is the promotion's close.
        QVERIFY(run.click("ZDrovFixedTabButton", "Spring offer"));
        E2E_COMPARE(run.currentTab(), QString("Offer"));
        E2E_VERIFY(run.tabs().contains("Promoter spring:click"));
        E2E_VERIFY(!run.find("ZDrovFixedTabButton", "Spring offer"));
        QCOMPARE(server.requests("/offer.html"), 1);
        QVERIFY(run.click("ZDrovTab", "Offer", Qt::MiddleButton));
        E2E_VERIFY(run.tabs().contains("Promoter spring:click spring:close+"));

        // Its own close control takes the other away. Its report comes last, so the first one's close came once.
        test::movePointer(summer.rect.center());
        test::Seen close;
        E2E_VERIFY(close = test::closeControlWithin(run, summer.rect));
        test::click(close.rect.center());
        E2E_VERIFY(!run.find("ZDrovFixedTabButton", "Summer offer"));
        E2E_COMPARE(run.tabs(), (QStringList{"Driver", "Promoter spring:click spring:close+ summer:close"}));
        QCOMPARE(server.requests("/offer.html"), 1);
        E2E_COMPARE(launches(), (QStringList{"spring show", "summer show", "spring click", "summer close"}));
    }

    // Over the start page a promotion tab clicks itself: its address opens at once and the button is gone.
    void aPromotionOverTheStartPageOpensItself()
    {
        test::SuiteRun run;
        test::PageServer server;
        const QByteArray driver = QByteArray(DriverPage).replace("/promoter.html", "/late.html");
        server.addPage("/driver.html", driver);
        server.addPage("/late.html", LatePromoterPage);
        server.addPage("/offer.html", OfferPage);
        test::setSwitches({{"Servers", QJsonObject{{"root", server.trustedUrl("/").toString()}}}});
        test::trustOrigins({server.trustedUrl().toString()});
        QVERIFY(run.start({test::tabBrowserLink(server.trustedUrl("/driver.html"), "driver")}));
        E2E_COMPARE(run.currentTab(), QString("Late promoter waiting"));

        QElapsedTimer sinceClick;
        sinceClick.start();
        test::click(run.findAll("ZDrovTab").value(0).rect.center());
        E2E_COMPARE(run.currentTab(), QString("Offer"));
        // The offers come one after the other, the one with the long title before the one that opens itself.
        QVERIFY2(sinceClick.elapsed() < 10'000, QByteArray::number(sinceClick.elapsed()));
        QCOMPARE(server.requests("/offer.html"), 1);
        QVERIFY(!run.find("ZDrovFixedTabButton", "Autumn offer"));
        E2E_VERIFY(launches().contains("autumn activate"));
        const QStringList autumn = launches().filter("autumn");
        QCOMPARE(autumn, (QStringList{"autumn show", "autumn activate"}));
        // The configurations that lack a title or an address made nothing; the others stand, waiting for a click.
        QVERIFY(!run.find("ZDrovFixedTabButton", "No address"));
        const test::Seen withoutPicture = run.find("ZDrovFixedTabButton", "Not a picture");
        QVERIFY(withoutPicture && !withoutPicture.details["hasIcon"].toBool());
        QVERIFY(run.find("ZDrovFixedTabButton", QString(1000000, 'x')));
        QVERIFY(!launches().contains("bad activate") && !launches().contains("bad click"));
    }
};

DROV_GUI_TEST_MAIN(TestFakeTab)
#include "tst_faketab.moc"
