#include "os/namedmutex.h"
#include "os/programs.h"
#include "servedcloud.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/pageserver.h"
#include "support/shell/look.h"
#include "support/shell/shelllog.h"
#include "support/shell/suiterun.h"
#include "support/switches.h"
#include "support/testmain.h"

#include <QClipboard>
#include <QDirIterator>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrlQuery>

#include <csignal>
#include <memory>

// The information centre of the real shell and web module, opened by its link: its page at the address of the cloud
// service's record, the local error page while the network is offline, and a mail written from the page.

namespace {

const QString CentreLink = "plugin://pageInfoCenter?source=e2e";
const QString CentreTitle = "Version And Account Info";
const QString CentrePath = "/ardo_statics/ardo_cloud_apps/ardo_edition_account_infopanel/index.html";
const QString ErrorPagePath = "mui/default/resource/webExtension/error-ceflink/index.html";
// Held by the suite while it finds the network offline.
const QString OfflineMutex = "__#_OOXI_JOW_TBII_SRGZTZS_JML_#__";
const QString ErrorPageLoaded = "ZInfoCenterWidget::onShowOfflinePage: the error page";

// A page at the centre's address that writes a mail whose subject tries to add a recipient and a header, and tells the
// server the answer: /answer/<callstatus>/<result>.
const QByteArray MailPage = R"(<!doctype html><title>Mail</title><script>
drov.call("sendMail", {mailto: "a@b.c", subject: "x&cc=e@f.g\r\nBcc: h"}, {}).then(function (r) {
    new Image().src = "/answer/" + r.callstatus + "/" + r.result;
});
</script>)";

using test::OwnProcess;

/// The text of every file of that name below the run's folders.
QString filesNamed(const test::SuiteRun &run, const QString &name)
{
    QString text;
    for (QDirIterator files(run.path(".."), {name}, QDir::Files, QDirIterator::Subdirectories); files.hasNext();)
        text += QString::fromUtf8(test::readFile(files.next()));
    return text;
}

/// How many pictures the tab of that title drew of its own, its buttons aside, as the shell last noted them.
int picturesOfTab(const test::SuiteRun &run, const QString &title)
{
    for (const QJsonValue &tab : QJsonDocument::fromJson(test::readFile(run.path("tabpaint.json"))).array()) {
        if (tab["title"].toString() == title)
            return tab["pictures"].toArray().size();
    }
    return -1;
}

} // namespace

class TestInfoCenter : public QObject
{
    Q_OBJECT

private slots:
    // While the network is offline the centre's page gives way to the local error page, loaded once whether its file
    // is installed or not; a refresh brings the centre's page back.
    void anOfflineCentreLoadsItsErrorPageOnce_data()
    {
        QTest::addColumn<bool>("installed");
        QTest::newRow("without its file") << false;
        QTest::newRow("with its file") << true;
    }

    void anOfflineCentreLoadsItsErrorPageOnce()
    {
        QFETCH(bool, installed);
        test::SuiteRun run;
        test::PageServer server;
        // The shipped page gives way to the test's own, or to none.
        run.uninstall(ErrorPagePath);
        if (installed) {
            const QString image = server.trustedUrl("/errorpage-loaded").toString();
            test::writeFile(run.path("../installation/" + ErrorPagePath),
                            "<!doctype html><title>Offline</title><img src=\"" + image.toUtf8() + "\">");
        }
        const OwnProcess service = test::serveCloud(run);
        E2E_VERIFY(filesNamed(run, "switches.json").contains("switchpcfgcache"));

        auto offline = std::make_unique<os::NamedMutex>(OfflineMutex);
        QVERIFY(offline->isValid());
        QProcess *shell = run.start({CentreLink});
        QVERIFY(shell);
        E2E_COMPARE(run.currentTab(), CentreTitle);
        E2E_COMPARE(test::shellLines(run, ErrorPageLoaded).size(), 1);
        if (installed)
            E2E_COMPARE(server.requests("/errorpage-loaded"), 1);

        // Online again, the page command reloads the centre's page, which asks for the account.
        offline.reset();
        const QString asked = "ZInfoCenterJsApi::getUserLoginStatus, enter";
        const int askedBefore = test::shellLines(run, asked).size();
        QCOMPARE(run.awaitExit(run.launch({"plugin://pageInfoCenter?refresh"})), 0);
        E2E_VERIFY(test::shellLines(run, asked).size() > askedBefore);
        QCOMPARE(run.tabs(), QStringList({CentreTitle}));
        QCOMPARE(test::shellLines(run, ErrorPageLoaded).size(), 1);
        if (installed)
            QCOMPARE(server.requests("/errorpage-loaded"), 1);

        QVERIFY(run.click("ZDrovCloseButton"));
        QCOMPARE(test::SuiteRun::awaitExit(*shell), 0);
    }

    // Without the service and without a lasting login the centre says where its page comes from and how to get it,
    // in the shell's skin, and shows its page by itself once the user has started the service.
    void aCentreWithoutTheServiceSaysHowToGetIt_data()
    {
        QTest::addColumn<QString>("skin");
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << "2019white" << false;
        QTest::newRow("dark") << "2019white_dark" << true;
    }

    void aCentreWithoutTheServiceSaysHowToGetIt()
    {
        QFETCH(QString, skin);
        QFETCH(bool, dark);
        test::SuiteRun run;
        QProcess *shell = run.start({"/fskin=" + skin, CentreLink});
        QVERIFY(shell);
        E2E_COMPARE(run.currentTab(), CentreTitle);
        E2E_COMPARE(test::shellLines(run, ErrorPageLoaded).size(), 1);
        const test::Seen view = run.await("QWebEngineView");
        QVERIFY(view);
        E2E_COMPARE(test::meanLightness(view.rect) < 128, dark);
        QVERIFY(run.processes("serve").isEmpty());
        run.savePicture("centre-without-service-" + skin);

        const OwnProcess service = test::serveCloud(run);
        E2E_VERIFY(!test::shellLines(run, "ZInfoCenterJsApi::getUserLoginStatus, not logined").isEmpty());
        QCOMPARE(test::shellLines(run, ErrorPageLoaded).size(), 1);

        QVERIFY(run.click("ZDrovCloseButton"));
        QCOMPARE(test::SuiteRun::awaitExit(*shell), 0);
    }

    // A centre that shows its error page because its service went, killed or stopped while its page loaded, shows
    // its own page again by itself, once, when the service runs again: the new one at its own address, or the stopped
    // one resumed.
    void aCentreComesBackWithTheService_data()
    {
        QTest::addColumn<bool>("stopped");
        QTest::newRow("killed") << false;
        QTest::newRow("stopped") << true;
    }

    void aCentreComesBackWithTheService()
    {
        QFETCH(bool, stopped);
        test::SuiteRun run;
        OwnProcess service = test::serveCloud(run);
        QVERIFY(service && service->state() == QProcess::Running);
        QProcess *shell = run.start({CentreLink});
        QVERIFY(shell);
        E2E_COMPARE(run.currentTab(), CentreTitle);
        const QString asked = "ZInfoCenterJsApi::getUserLoginStatus, enter";
        E2E_VERIFY(!test::shellLines(run, asked).isEmpty());

        const qint64 killed = service->processId();
        if (stopped) {
            // The page's load waits for the stopped service until the engine gives it up.
            QVERIFY(test::signalProcess(*service, SIGSTOP));
            QCOMPARE(run.awaitExit(run.launch({"plugin://pageInfoCenter?refresh"})), 0);
        } else {
            QVERIFY(test::signalProcess(*service, SIGKILL));
            QVERIFY(service->waitForFinished(test::Patience));
        }
        QVERIFY(QTest::qWaitFor([&] { return test::shellLines(run, ErrorPageLoaded).size() == 1; }, 60000));
        const int askedBefore = test::shellLines(run, asked).size();

        if (stopped) {
            QVERIFY(test::signalProcess(*service, SIGCONT));
        } else {
            // The shell starts the killed service again by itself.
            E2E_VERIFY(run.processes("serve").size() == 1 && run.processes("serve").front() != killed);
        }
        E2E_VERIFY(test::shellLines(run, asked).size() > askedBefore);
        QCOMPARE(test::shellLines(run, ErrorPageLoaded).size(), 1);

        QVERIFY(run.click("ZDrovCloseButton"));
        QCOMPARE(test::SuiteRun::awaitExit(*shell), 0);
    }

    // A shell started with the centre's link while no service runs, the account's login lasting from an earlier run,
    // starts the service for the centre, which shows its page, signed in, rather than the error page.
    void aStartWithTheLinkStartsTheServiceOfALastingLogin()
    {
        test::SuiteRun run({"cloudprobe"});
        const QString alice = test::leaveLastingLogin(run, "alice", "secret");
        QVERIFY(!alice.isEmpty());
        // The shell's probe notes each login that it hears of.
        const auto heardLogins = [&] {
            return QString::fromUtf8(test::readFile(run.path("cloudevents"))).split('\n').count("login " + alice);
        };
        const int heardBefore = heardLogins();

        QProcess *shell = run.start({CentreLink});
        QVERIFY(shell);
        E2E_COMPARE(run.currentTab(), CentreTitle);
        E2E_COMPARE(heardLogins(), heardBefore + 1);
        // The centre's page asks for the account and is answered for her.
        E2E_VERIFY(!test::shellLines(run, "ZInfoCenterJsApi::getUserLoginStatus, taskId=").isEmpty());
        QCOMPARE(test::shellLines(run, ErrorPageLoaded), QStringList());
        QCOMPARE(run.processes("serve").size(), 1);

        QVERIFY(run.click("ZDrovCloseButton"));
        QCOMPARE(test::SuiteRun::awaitExit(*shell), 0);
    }

    // A member who signs in while the centre is open gets the membership and the roaming mode from the service, on a
    // page that wears the shell's skin.
    void aMemberSeesTheMembership_data()
    {
        QTest::addColumn<QString>("skin");
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << "2019white" << false;
        QTest::newRow("dark") << "2019white_dark" << true;
    }

    void aMemberSeesTheMembership()
    {
        QFETCH(QString, skin);
        QFETCH(bool, dark);
        test::SuiteRun run({"cloudprobe"});
        QVERIFY(test::runCloudService({"account", "add", "alice", "--member", "ardovip", "--expires", "2027-03-01"},
                                      "secret\n"));
        const OwnProcess service = test::serveCloud(run);
        QProcess *shell = run.start({"/fskin=" + skin, CentreLink});
        QVERIFY(shell);
        E2E_COMPARE(run.currentTab(), CentreTitle);
        E2E_VERIFY(!test::shellLines(run, "ZInfoCenterJsApi::getUserLoginStatus, not logined").isEmpty());
        const test::Seen view = run.await("QWebEngineView");
        QVERIFY(view);
        E2E_COMPARE(test::meanLightness(view.rect) < 128, dark);

        QVERIFY(!test::signInFromShell(run, "alice", "secret").isEmpty());
        const QString answered = "ZInfoCenterJsApi::onGetUserVipStatus, ";
        E2E_VERIFY(!test::shellLines(run, answered).filter(", bOk=").isEmpty());
        QCOMPARE(test::shellLines(run, answered).filter(", bOk=0"), QStringList());
        QVERIFY(test::shellLines(run, "ZCloudSvrProxy").filter("the reply to get").isEmpty());

        QVERIFY(run.click("ZDrovCloseButton"));
        QCOMPARE(test::SuiteRun::awaitExit(*shell), 0);
    }

    // The centre of a member in either skin, at either scale: its scroll bar wears the skin. Its pictures show the
    // values of every card in one column, the system in words and the support card.
    void theCentreWearsTheSkinAtEitherScale_data()
    {
        // The support card with an address to write to in the dark skin, without one in the light.
        QTest::addColumn<QString>("support");
        test::addLooks(
            [](QTestData &row, const test::Look &look) { row << QString(look.isDark() ? "help@example.org" : ""); });
    }

    void theCentreWearsTheSkinAtEitherScale()
    {
        QFETCH(QString, support);
        test::SuiteRun run({"cloudprobe"});
        const test::Look look = test::applyLook(run);
        if (!support.isEmpty())
            test::setSwitches({{"EmailInfo", QJsonObject{{"defMailto", support}}}});
        QVERIFY(test::runCloudService({"account", "add", "alice", "--member", "ardovip", "--expires", "2027-03-01"},
                                      "secret\n"));
        const OwnProcess service = test::serveCloud(run);
        QProcess *shell = run.start(look.arguments({CentreLink}));
        QVERIFY(shell);
        E2E_COMPARE(run.currentTab(), CentreTitle);
        QVERIFY(!test::signInFromShell(run, "alice", "secret").isEmpty());
        E2E_VERIFY(!test::shellLines(run, "ZInfoCenterJsApi::onGetUserVipStatus, ").filter(", bOk=1").isEmpty());
        const test::Seen view = run.await("QWebEngineView");
        QVERIFY(view);
        const QImage picture = test::settledPicture(view.rect);
        QVERIFY(!picture.isNull());
        test::savePicture(picture, look.pictureName("finish/infocenter"));

        // The page is longer than its view, whose right edge is the scroll bar's.
        const QImage bar = picture.copy(picture.width() - 6 * look.scale, 0, 4 * look.scale, picture.height());
        qint64 lightness = 0;
        for (int y = 0; y < bar.height(); ++y) {
            for (int x = 0; x < bar.width(); ++x)
                lightness += QColor(bar.pixel(x, y)).lightness();
        }
        QCOMPARE(lightness / (qint64(bar.width()) * bar.height()) < 128, look.isDark());

        QVERIFY(run.click("ZDrovCloseButton"));
        QCOMPARE(test::SuiteRun::awaitExit(*shell), 0);
    }

    // The centre's tab shows an icon, as every tab beside it does, at either scale: its page brings no favicon.
    void theCentresTabShowsAnIcon_data()
    {
        QTest::addColumn<int>("scale");
        QTest::newRow("1x") << 1;
        QTest::newRow("2x") << 2;
    }

    void theCentresTabShowsAnIcon()
    {
        QFETCH(int, scale);
        test::SuiteRun run({"tabpaint"});
        run.environment().insert("QT_SCALE_FACTOR", QString::number(scale));
        const OwnProcess service = test::serveCloud(run);
        QProcess *shell = run.start({CentreLink});
        QVERIFY(shell);
        E2E_COMPARE(run.currentTab(), CentreTitle);
        E2E_COMPARE(picturesOfTab(run, CentreTitle), 1);
        test::movePointer({0, 0});
        run.savePicture(QString("infocenter-tab-%1x").arg(scale));
        QVERIFY(run.click("ZDrovCloseButton"));
        QCOMPARE(test::SuiteRun::awaitExit(*shell), 0);
    }

    // A mail from the page reaches the opener as one mail address with the subject as its only, encoded field; when
    // the opener cannot start, the address goes to the clipboard and the page hears of the failure.
    void theOpenerGetsOneMailAddress_data()
    {
        QTest::addColumn<bool>("opens");
        QTest::newRow("an opener") << true;
        QTest::newRow("a failing opener") << false;
    }

    void theOpenerGetsOneMailAddress()
    {
        QFETCH(bool, opens);
        test::SuiteRun run;
        test::PageServer server;
        server.addPage(CentrePath, MailPage);
        test::setSwitches({{"Servers", QJsonObject{{"switchpcfgcache", server.trustedUrl("").toString()}}}});
        test::trustOrigins({server.trustedUrl().toString()});
        const QString opener = run.path("opener");
        if (opens) {
            test::writeFile(opener, "#!/bin/sh\necho \"$@\" >> \"$HOME/opened\"\n");
            QFile::setPermissions(opener, QFile::ReadOwner | QFile::ExeOwner);
        }
        run.environment().insert("ARDOOFFICE_OPENER", opener);
        QGuiApplication::clipboard()->clear();

        QProcess *shell = run.start({CentreLink});
        QVERIFY(shell);
        E2E_COMPARE(run.currentTab(), CentreTitle);
        E2E_COMPARE(server.requests(opens ? "/answer/ok/true" : "/answer/error/false"), 1);
        QCOMPARE(server.requests(CentrePath), 1);
        if (opens) {
            const QString expected = "mailto:a@b.c?subject=x%26cc%3De%40f.g%0D%0ABcc%3A%20h";
            E2E_COMPARE(QString::fromUtf8(test::readFile(run.path("opened"))), expected + '\n');
            const QUrl sent(expected);
            QCOMPARE(sent.path(), QString("a@b.c"));
            const QUrlQuery fields(sent);
            QCOMPARE(fields.queryItems(QUrl::FullyDecoded),
                     (QList<QPair<QString, QString>>{{"subject", "x&cc=e@f.g\r\nBcc: h"}}));
        } else {
            E2E_COMPARE(QGuiApplication::clipboard()->text(), QString("a@b.c"));
            QVERIFY(!QFile::exists(run.path("opened")));
        }

        QVERIFY(run.click("ZDrovCloseButton"));
        QCOMPARE(test::SuiteRun::awaitExit(*shell), 0);
    }
};

DROV_GUI_TEST_MAIN(TestInfoCenter)
#include "tst_infocenter.moc"
