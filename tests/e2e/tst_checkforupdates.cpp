// "Check for updates" of the information centre, called from a page at the centre's address through the real shell,
// its bridge and the real updater: what the page hears at once, and of the run's end.

#include "os/namedmutex.h"
#include "os/registry.h"
#include "servedcloud.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/pageserver.h"
#include "support/shell/shelllog.h"
#include "support/shell/suiterun.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "zrt/dirs.h"

#include <QDir>

#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QString CentreLink = "plugin://pageInfoCenter?source=e2e";
const QString CentreTitle = "Version And Account Info";
const QString CentrePath = "/ardo_statics/ardo_cloud_apps/ardo_edition_account_infopanel/index.html";
constexpr char UpdateInfoKey[] = "Software/Tolvane/Rizoze/6.0/Common/updateinfo";
constexpr char SessionMutex[] = "Global\\_UPD_Session_MutexName_";

// A page that checks for updates as the centre's does, and tells the server what it heard, in words of its own:
// /answer/<started>/<why not> at once, /ended/<callstatus>/<what became of it> later.
const QByteArray CheckPage = R"(<!doctype html><title>Updates</title><script>
function gist(text) {
    if (!text) return "none";
    if (text.indexOf("This installation names no place that updates come from") === 0) return "nofeed";
    if (text.indexOf("The updater is at work already") === 0) return "running";
    if (text.indexOf("This installation is up to date") === 0) return "uptodate";
    return "other";
}
window.onUpdateEnded = function (text) {
    var answer = JSON.parse(text);
    new Image().src = "/ended/" + answer.callstatus + "/" + gist(answer.result);
};
drov.call("checkAppUpdate", {callback: "onUpdateEnded"}, {}).then(function (answer) {
    // A note is told apart from an error, which the centre shows as one.
    new Image().src = "/answer/" + answer.result + "/" + (answer.errormsg ? "error:" + gist(answer.errormsg)
                                                                          : "note:" + gist(answer.message));
});
</script>)";

/// Pixels of the pages' colour for failures (page.css, --danger) in a picture, give or take their edges' blending.
int failureColouredPixels(const QImage &picture)
{
    constexpr int Tolerance = 40;
    const QColor danger(0xd7, 0x38, 0x2f);
    int count = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            count += std::abs(pixel.red() - danger.red()) < Tolerance
                     && std::abs(pixel.green() - danger.green()) < Tolerance
                     && std::abs(pixel.blue() - danger.blue()) < Tolerance;
        }
    }
    return count;
}

/// Puts the run in \a situation: "nofeed" leaves it without a feed; any other gives it a feed of a version older than
/// this one, and "running" holds the session as well, as an updater at work holds it, for as long as \a session lives.
/// False when the session could not be held.
bool meetSituation(const test::SuiteRun &run, const QString &situation, std::unique_ptr<os::NamedMutex> &session)
{
    // An offer that a check recorded before the feed went back to an older version.
    if (situation == "staleOffer")
        os::Registry(os::Hive::User, QString(UpdateInfoKey) + "/cacheStatusInfo")
            .setValue("ardoNewVersion", "12.1.0.2");
    if (situation != "nofeed") {
        const QJsonObject feed{{"version", "1.0"}, {"package", "ardo.zpkg"}, {"size", 10}};
        test::writeFile(run.path("feed.json"), QJsonDocument(feed).toJson());
        os::Registry(os::Hive::User, UpdateInfoKey).setValue("UpdateFeed", run.path("feed.json"));
    }
    if (situation != "running")
        return true;
    session = std::make_unique<os::NamedMutex>(SessionMutex);
    return session->lock();
}

/// The updater's log, all days of it.
QString updaterLog()
{
    const QDir folder(zrt::dirs::officeHome() + "/update/log");
    QString text;
    for (const QString &name : folder.entryList({"ardoupdate_*.log"}, QDir::Files, QDir::Name))
        text += QString::fromUtf8(test::readFile(folder.filePath(name)));
    return text;
}

} // namespace

class TestCheckForUpdates : public QObject
{
    Q_OBJECT

private slots:
    void thePageHearsWhatBecameOfTheCheck_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("ended");
        QTest::newRow("no feed") << "nofeed"
                                 << "/answer/false/note:nofeed"
                                 << "";
        QTest::newRow("an updater at work") << "running"
                                            << "/answer/false/error:running"
                                            << "";
        QTest::newRow("nothing newer") << "older"
                                       << "/answer/true/note:none"
                                       << "/ended/ok/uptodate";
    }

    void thePageHearsWhatBecameOfTheCheck()
    {
        QFETCH(QString, situation);
        QFETCH(QString, answer);
        QFETCH(QString, ended);
        test::SuiteRun run;
        test::PageServer server;
        server.addPage(CentrePath, CheckPage);
        test::setSwitches({{"Servers", QJsonObject{{"switchpcfgcache", server.trustedUrl("").toString()}}}});
        test::trustOrigins({server.trustedUrl().toString()});
        std::unique_ptr<os::NamedMutex> session;
        QVERIFY(meetSituation(run, situation, session));

        QProcess *shell = run.start({CentreLink});
        QVERIFY(shell);
        E2E_COMPARE(run.currentTab(), CentreTitle);
        E2E_COMPARE(server.requests(answer), 1);
        if (!ended.isEmpty())
            E2E_COMPARE(server.requests(ended), 1);
        // No updater ran where none should have.
        QCOMPARE(updaterLog().contains("from=manual"), situation == "older");

        QVERIFY(run.click("ZDrovCloseButton"));
        QCOMPARE(test::SuiteRun::awaitExit(*shell), 0);
    }

    // The centre's own page, as the cloud service serves it: an answer that is news, as that no feed is set or that
    // the installation is up to date, is shown as a note; only a failure wears the colour of failures.
    void theCentreShowsOnlyAFailureAsOne_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<bool>("failure");
        QTest::newRow("no feed") << "nofeed" << false;
        QTest::newRow("nothing newer") << "older" << false;
        // The header offered a version that the feed no longer names: the answer takes its offer down.
        QTest::newRow("nothing newer, with an offer") << "staleOffer" << false;
        QTest::newRow("an updater at work") << "running" << true;
    }

    void theCentreShowsOnlyAFailureAsOne()
    {
        QFETCH(QString, situation);
        QFETCH(bool, failure);
        test::SuiteRun run({"cloudprobe"});
        const test::OwnProcess service = test::serveCloud(run);
        std::unique_ptr<os::NamedMutex> session;
        QVERIFY(meetSituation(run, situation, session));
        QProcess *shell = run.start({CentreLink});
        QVERIFY(shell);
        E2E_COMPARE(run.currentTab(), CentreTitle);
        const test::Seen view = run.await("QWebEngineView");
        QVERIFY(view);
        // The page has asked the shell about the account, so its script runs.
        E2E_VERIFY(!test::shellLines(run, "ZInfoCenterJsApi::getUserLoginStatus").isEmpty());
        QCOMPARE(failureColouredPixels(test::grabScreen(view.rect)), 0);
        if (situation == "staleOffer") {
            QVERIFY(run.await("ZUpgradeBtnOnTabBar2024"));
            run.savePicture("check-for-updates-stale-offer-before");
        }

        // Its first button is "Check for updates".
        test::click(view.rect.topLeft() + QPoint(view.rect.width() - 20, view.rect.height() - 20));
        test::pressKeys("Tab");
        const QImage focused = test::settledPicture(view.rect);
        QVERIFY(!focused.isNull());
        test::pressKeys("space");
        E2E_VERIFY(!test::shellLines(run, "ZInfoCenterJsApi::checkAppUpdate on click check update").isEmpty());
        if (situation == "older" || situation == "staleOffer")
            E2E_VERIFY(updaterLog().contains("This installation is up to date")
                       && updaterLog().contains("Update Exit."));
        // The answer shows beside the button.
        QImage answered;
        QVERIFY(QTest::qWaitFor(
            [&] {
                answered = test::settledPicture(view.rect);
                return !answered.isNull() && answered != focused;
            },
            test::Patience));
        QCOMPARE(failureColouredPixels(answered) > 0, failure);
        run.savePicture("check-for-updates-" + situation);
        // One state on every surface: up to date in the centre, and no offer in the header nor in a panel.
        if (situation == "staleOffer") {
            E2E_VERIFY(!run.find("ZUpgradeBtnOnTabBar2024") && !run.find("ZDrovUpgradeBtnPopPanel"));
            QVERIFY(os::Registry(os::Hive::User, QString(UpdateInfoKey) + "/cacheStatusInfo")
                        .value("ardoNewVersion")
                        .toString()
                        .isEmpty());
            run.savePicture("check-for-updates-stale-offer-after");
        }

        QVERIFY(run.click("ZDrovCloseButton"));
        QCOMPARE(test::SuiteRun::awaitExit(*shell), 0);
    }

    // A check whose feed cannot be read fails in the colour of failures; once the setting that names the feed has
    // gone, the failure says nothing of what a check would find, and goes.
    void aFailureGoesWithTheFeedThatFailed()
    {
        test::SuiteRun run({"cloudprobe"});
        const test::OwnProcess service = test::serveCloud(run);
        // A folder where the feed should be, which no one can read as a feed.
        QVERIFY(QDir().mkpath(run.path("feed.json")));
        os::Registry(os::Hive::User, UpdateInfoKey).setValue("UpdateFeed", run.path("feed.json"));
        QProcess *shell = run.start({CentreLink});
        QVERIFY(shell);
        E2E_COMPARE(run.currentTab(), CentreTitle);
        const test::Seen view = run.await("QWebEngineView");
        QVERIFY(view);
        E2E_VERIFY(!test::shellLines(run, "ZInfoCenterJsApi::getUserLoginStatus").isEmpty());
        test::click(view.rect.topLeft() + QPoint(view.rect.width() - 20, view.rect.height() - 20));
        test::pressKeys("Tab");
        test::pressKeys("space");
        E2E_VERIFY(updaterLog().contains("Update Exit."));
        QImage answered;
        E2E_VERIFY(!(answered = test::settledPicture(view.rect)).isNull() && failureColouredPixels(answered) > 0);
        run.savePicture("check-for-updates-refused-feed");

        os::Registry(os::Hive::User, UpdateInfoKey).remove("UpdateFeed");
        QImage after;
        E2E_VERIFY(!(after = test::settledPicture(view.rect)).isNull() && failureColouredPixels(after) == 0);
        run.savePicture("check-for-updates-refused-feed-removed");

        QVERIFY(run.click("ZDrovCloseButton"));
        QCOMPARE(test::SuiteRun::awaitExit(*shell), 0);
    }
};

DROV_GUI_TEST_MAIN(TestCheckForUpdates)
#include "tst_checkforupdates.moc"
