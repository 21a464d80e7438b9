#include "servedcloud.h"
#include "staleport.h"
#include "support/desktop.h"
#include "support/shell/draggingrun.h"
#include "support/shell/look.h"
#include "support/testmain.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <csignal>

// The pages that the shell draws in a web page's place, and a service page in a window of its own, in either skin and
// at Qt's scales: each follows the skin, also when it changes while the page shows.

namespace {

const QString Notice = QStringLiteral("ZDrovWebBrowserNotice");
const QString Loading = QStringLiteral("Loading the page...");
const QString DidNotLoad = QStringLiteral("The page did not load within 30 seconds.");
constexpr int LoadLimitMs = 30000;

/// A run whose shell takes requests of the director plug-in, such as a change of skin.
class DirectedRun : public test::DraggingRun
{
public:
    DirectedRun()
        : DraggingRun({"director"})
    {
    }

    [[nodiscard]] bool switchSkin(const QString &skin) const
    {
        test::placeFile(path("request"), QJsonDocument(QJsonObject{{"skin", skin}}).toJson());
        return QTest::qWaitFor([this] { return !QFile::exists(path("request")); }, test::Patience);
    }
};

bool isDark(const QColor &colour)
{
    return colour.lightness() < 128;
}

/// Whether the area's background, the colour of its corner, is dark when \a dark and light otherwise, and something
/// is drawn on it far enough from it to be read.
bool followsSkin(const QRect &area, bool dark)
{
    const QImage shot = test::grabScreen(area);
    if (shot.isNull())
        return false;
    const QColor background = shot.pixelColor(2, 2);
    if (isDark(background) != dark)
        return false;
    int drawn = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x)
            drawn += qAbs(shot.pixelColor(x, y).lightness() - background.lightness()) > 96;
    }
    return drawn > 50;
}

/// Where the shell says, in the page's place, that the page loads or did not load.
QRect noticeArea(const test::SuiteRun &run)
{
    return run.find(Notice).rect;
}

QString serviceOrigin()
{
    return test::recordedServerAddress("root");
}

} // namespace

class TestShellPageSkins : public QObject
{
    Q_OBJECT

private slots:
    void aStoppedServicesPageFollowsTheSkin_data() { test::addLooks(); }

    // Must show: a service page that is loading, and one that did not load with Retry, in the skin's colours; a change
    // of skin while the failure shows gives it the other's.
    void aStoppedServicesPageFollowsTheSkin()
    {
        DirectedRun run;
        const test::Look look = test::applyLook(run);
        const test::OwnProcess service = test::serveAndStartSignedInWith(run, look.arguments());
        QVERIFY(service);
        const QString origin = serviceOrigin();
        QVERIFY(!origin.isEmpty());

        QVERIFY(test::signalProcess(*service, SIGSTOP));
        QCOMPARE(run.awaitExit(run.launch({test::browserLink(QUrl(origin + "/member"))})), 0);
        QVERIFY2(run.await("QLabel", Loading), qPrintable(run.describeScreen()));
        E2E_VERIFY(followsSkin(noticeArea(run), look.isDark()));
        run.savePicture(look.pictureName("service-page-loading"));

        QVERIFY2(QTest::qWaitFor([&] { return bool(run.find("QLabel", DidNotLoad)); }, LoadLimitMs + test::Patience),
                 qPrintable(run.describeScreen()));
        QVERIFY(run.find("QPushButton", "Retry"));
        E2E_VERIFY(followsSkin(noticeArea(run), look.isDark()));
        run.savePicture(look.pictureName("service-page-did-not-load"));

        QVERIFY(run.switchSkin(look.isDark() ? test::Look::LightSkin : test::Look::DarkSkin));
        E2E_VERIFY(followsSkin(noticeArea(run), !look.isDark()));
        QVERIFY(test::signalProcess(*service, SIGCONT));
    }

    void aTornOffServicePageFollowsTheSkin_data() { test::addLooks(); }

    // Must show: the membership page in the skin's colours in its main window and in the window torn off with it, and
    // in the other skin's after a change while it shows there.
    void aTornOffServicePageFollowsTheSkin()
    {
        DirectedRun run;
        const test::Look look = test::applyLook(run);
        test::askForForcedLogin();
        const test::OwnProcess service = test::serveWithAlice(run);
        QVERIFY(service);
        // A window's only tab stays in it: a document keeps the first window open.
        test::writeFile(run.path("a.docx"), "a.docx");
        if (!test::startSignedInWith(run, look.arguments()))
            return;
        QCOMPARE(run.awaitExit(run.launch({"a.docx"})), 0);
        QVERIFY(run.awaitEditing("a.docx") && (look.scale != 1 || run.makeRoom()));
        const QString member = serviceOrigin() + "/member";
        QCOMPARE(run.awaitExit(run.launch({test::browserLink(QUrl(member))})), 0);
        // A tab that opened behind the document's loads when it is shown, and takes the page's title.
        const auto shown = [&] {
            if (run.currentTab() == "Membership")
                return true;
            run.showTab(member);
            run.showTab("Membership");
            return false;
        };
        E2E_VERIFY(shown());
        const auto pageFollows = [&](bool dark) {
            const test::Seen view = run.find("QWebEngineView");
            return view && followsSkin(view.rect, dark);
        };
        E2E_VERIFY(pageFollows(look.isDark()));
        run.savePicture(look.pictureName("membership-page"));

        QVERIFY(run.tearOff("Membership"));
        E2E_COMPARE(run.findAll("ZDrovMainWindow").size(), 2);
        E2E_VERIFY(run.find("QWebEngineView").window() != run.find("ZDrovTab", "a.docx").window());
        E2E_VERIFY(pageFollows(look.isDark()));
        test::savePicture(test::grabScreen(), look.pictureName("membership-page-torn-off"));

        QVERIFY(run.switchSkin(look.isDark() ? test::Look::LightSkin : test::Look::DarkSkin));
        E2E_VERIFY(pageFollows(!look.isDark()));
    }

    void aSeparateServicePageWindowFollowsTheSkin_data() { test::addLooks(); }

    // Must show: the membership page in the skin's colours in the window of its own that its tab's menu opens, and in
    // the other skin's after a change while it shows there.
    void aSeparateServicePageWindowFollowsTheSkin()
    {
        DirectedRun run;
        const test::Look look = test::applyLook(run);
        const test::OwnProcess service = test::serveAndStartSignedInWith(run, look.arguments());
        QVERIFY(service);
        QVERIFY(look.scale != 1 || run.makeRoom());
        QCOMPARE(run.awaitExit(run.launch({test::browserLink(QUrl(serviceOrigin() + "/member"))})), 0);
        E2E_COMPARE(run.currentTab(), QString("Membership"));
        QVERIFY(run.click("ZDrovTab", "Membership", Qt::RightButton));
        QVERIFY(run.click("MenuItem", "Open in Separate Window"));
        E2E_VERIFY(run.find("ZDrovStandaloneWindowHeaderbar") && !run.tabs().contains("Membership"));
        const auto pageFollows = [&](bool dark) {
            const test::Seen view = run.find("QWebEngineView");
            return view && followsSkin(view.rect, dark);
        };
        E2E_VERIFY(pageFollows(look.isDark()));
        test::savePicture(test::grabScreen(), look.pictureName("membership-page-separate-window"));

        QVERIFY(run.switchSkin(look.isDark() ? test::Look::LightSkin : test::Look::DarkSkin));
        E2E_VERIFY(pageFollows(!look.isDark()));
    }
};

DROV_GUI_TEST_MAIN(TestShellPageSkins)
#include "tst_shellpageskins.moc"
