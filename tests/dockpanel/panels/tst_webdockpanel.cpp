/*
 * Tests a dock panel that shows a web page, from its making out of a parameter map to the loaded
 * page inside a host window. A test connects a spy to the panel's load-finished signal where it
 * has to wait for a load, shows the panel, then compares page state, view parameters, masks and
 * the page server's request counts. The panels share one host widget and one server, whose counts
 * run on from test to test. The view numbers that the first two tests expect hold while both run
 * in declaration order in one process.
 */
#include "dockpanel/panels/zdrovdockpanelerrorpage.h"
#include "dockpanel/panels/zdrovdockpanelfactory.h"
#include "dockpanel/panels/zdrovdockpanelloadingpage.h"
#include "dockpanel/panels/zdrovdockpanelretrybutton.h"
#include "dockpanel/panels/zdrovwebdockpanel.h"
#include "dozovov/script/izaljscore.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/web/zcefviewwidget.h"
#include "dozovov/web/zxwebviewcontainer.h"
#include "support/atscale.h"
#include "support/desktop.h"
#include "support/eventually.h"
#include "support/pageserver.h"
#include "support/shell/shellapplication.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "zrt/zcc.h"

#include <QRegion>
#include <QSignalSpy>
#include <QStackedLayout>

namespace {

const QByteArray Page = "<!doctype html><title>panel</title><body>panel</body>";
const QByteArray Other = "<!doctype html><title>other</title><body>other</body>";
// The body has no margin, so the colour reaches the view's very corner. Its red is 32 and its blue
// 192, which the corner test tells from the surroundings by blue above 150 and red below 100.
const QByteArray Blue = "<!doctype html><title>blue</title><body style='margin:0;background:#2040c0'></body>";

// The page on top of the panel's stack, or null when the panel's layout is not a stacked one.
QWidget *currentPage(ZDrovDockPanel *panel)
{
    auto *stack = qobject_cast<QStackedLayout *>(panel->layout());
    return stack ? stack->currentWidget() : nullptr;
}

} // namespace

// The web dock panel: its view made on the first show from its parameters, its load driving its pages, and a retry
// that loads the page again.
class TestWebDockPanel : public QObject
{
    Q_OBJECT

    test::PageServer m_server;
    QWidget m_host;

    // The factory gives back the base type, so the result is cast. The caller owns the panel,
    // while m_host is its parent widget; a panel deleted before the host takes itself off the
    // host's list of children.
    std::unique_ptr<ZDrovWebDockPanel> makePanel(const QVariantMap &params)
    {
        std::unique_ptr<ZDrovDockPanel> panel(
            ZDrovDockPanel::createDockPanel(&m_host, ZDrovPanel::WebPanel, "web", QString(), params));
        auto *web = qobject_cast<ZDrovWebDockPanel *>(panel.get());
        // Ownership moves over only when the cast succeeds. A panel of another type stays with the
        // first pointer, which deletes it, and the caller gets null.
        if (web)
            panel.release();
        return std::unique_ptr<ZDrovWebDockPanel>(web);
    }

private slots:
    void initTestCase()
    {
        // The server's own address becomes the configured root and a trusted origin before the
        // first panel is made, so its pages count as trusted in all the tests.
        test::setSwitches({{"Servers", QJsonObject{{"root", m_server.trustedUrl("/").toString()}}}});
        test::trustOrigins({m_server.trustedUrl().toString()});
        m_server.addPage("/panel.html", Page);
        m_server.addPage("/other.html", Other);
        m_server.addPage("/blue.html", Blue);
        // Read once per process: these panels may drag the dock.
        zrt::zcc::setValue("ardooffice/common/zdrovane/dockpanel/EnableDragDockContainer", true);
        // A child widget gets its show event only when its parent is visible, and the panels make
        // their view on that event. The host is therefore shown once, ahead of all tests.
        m_host.resize(420, 600);
        m_host.show();
    }

    void loadsItsPageOnTheFirstShow()
    {
        const QUrl address = m_server.trustedUrl("/panel.html");
        auto panel =
            makePanel({{"url", address.toString()}, {"webview_param", QVariantMap{{"loadTimeoutInterval", 0}}}});
        QVERIFY(panel);
        // Before the show there is no view, and -1 stands for no browser, yet the panel's address
        // is already listed.
        QVERIFY(!panel->getCefViewWidget());
        QCOMPARE(panel->getWebPanelBrowserId(), -1);
        QVERIFY(ZDrovWebDockPanel::panelAddresses().contains(address));

        // The core may not exist yet. If it does, it must not hold the panels' object, which is
        // checked again after the load; a web panel shown by an earlier test would spoil this
        // check.
        IZALJSCore *core = dozovov::GetZALJSCore();
        QVERIFY(!core || !core->hasObject("WebDockPanelBase"));
        QSignalSpy finished(panel.get(), &ZDrovWebDockPanel::sigWebLoadFinished);
        // The size is set first because the mask checks below use pixels of a view 400 wide and
        // 600 high.
        panel->resize(400, 600);
        panel->show();
        ZCefViewWidget *host = panel->getCefViewWidget();
        QVERIFY(host);
        QCOMPARE(panel->contentPage(), host);
        QCOMPARE(panel->pageState(), ZDrovDockPanel::Loading);
        // The first view of the process has the number 1, and the next test expects 2.
        QCOMPARE(host->params().viewId, "drovWebDockPanel_1");
        // An interval of 0 reaches the loading page as 0, while the view falls back to 20000. A
        // positive one, such as the 5000 of the next test, reaches both unchanged.
        QCOMPARE(host->params().loadTimeout, 20000);
        QCOMPARE(host->params().url, address.toString());
        QCOMPARE(panel->loadingPage()->loadingTimeout(), 0);

        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, test::Patience);
        QCOMPARE(finished.at(0).at(0).toBool(), true);
        QCOMPARE(panel->pageState(), ZDrovDockPanel::Loaded);
        QCOMPARE(currentPage(panel.get()), host);
        QVERIFY(panel->getWebPanelBrowserId() != -1);
        QCOMPARE(panel->getViewIdFromBrowserId(), host->getWebView()->viewId());
        // A single request shows that making the view and showing the panel did not load the page
        // twice.
        QCOMPARE(m_server.requests("/panel.html"), 1);
        // Outside a window the dock counts as embedded: the view's top corners are rounded.
        QVERIFY(!host->mask().contains(QPoint(0, 0)));
        // The lowest row is 599, so this is the bottom left pixel, which stays because the bottom
        // corners are square.
        QVERIFY(host->mask().contains(QPoint(0, 599)));
        QCOMPARE(host->getWebView()->mask(), host->mask());
        // The page's view has the web panels' script object.
        QVERIFY(dozovov::GetZALJSCore()->hasObject("WebDockPanelBase"));
    }

    void retryLoadsThePageAgain()
    {
        auto panel = makePanel({{"url", m_server.trustedUrl("/panel.html").toString()},
                                {"webview_param", QVariantMap{{"loadTimeoutInterval", 5000}}}});
        // The spy exists before the show, so a load that finishes early is still counted.
        QSignalSpy finished(panel.get(), &ZDrovWebDockPanel::sigWebLoadFinished);
        panel->show();
        QCOMPARE(panel->getCefViewWidget()->params().viewId, "drovWebDockPanel_2");
        QCOMPARE(panel->getCefViewWidget()->params().loadTimeout, 5000);
        QCOMPARE(panel->loadingPage()->loadingTimeout(), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, test::Patience);
        // The server has already counted loads from the test before, so the retry is measured as a
        // difference from here.
        const int before = m_server.requests("/panel.html");

        // As after a time-out: the error page's retry reloads the same view.
        panel->setPageState(ZDrovDockPanel::Failed);
        ZCefViewWidget *host = panel->getCefViewWidget();
        QVERIFY(panel->errorPage()->retryButton());
        panel->errorPage()->retryButton()->click();
        QCOMPARE(panel->pageState(), ZDrovDockPanel::Loading);
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 2, test::Patience);
        QCOMPARE(panel->pageState(), ZDrovDockPanel::Loaded);
        QCOMPARE(m_server.requests("/panel.html"), before + 1);
        // The retry keeps the view widget; a new one would leave the pointer taken above stale for
        // the checks that follow.
        QCOMPARE(panel->getCefViewWidget(), host);

        // New parameters with another address load that one.
        panel->initPanel({{"url", m_server.trustedUrl("/other.html").toString()}});
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 3, test::Patience);
        // No other test asks for this page, so the total can be compared directly.
        QCOMPARE(m_server.requests("/other.html"), 1);
        QCOMPARE(host->getWebView()->url(), m_server.trustedUrl("/other.html"));
    }

    void titleBarDragArea()
    {
        auto panel = makePanel(
            {{"url", m_server.trustedUrl("/panel.html").toString()}, {"titleBarDragHeight", 40}, {"roundMask", false}});
        // The drag area spans the panel's width: 400 here, with the given height of 40, makes the
        // rectangle (0, 0, 400, 40) expected below.
        panel->resize(400, 600);
        QSignalSpy finished(panel.get(), &ZDrovWebDockPanel::sigWebLoadFinished);
        panel->show();
        ZCefViewWidget *host = panel->getCefViewWidget();
        QVERIFY(host->params().dragEnabled);
        QVERIFY(host->isDragEnterEnabled());
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, test::Patience);
        QCOMPARE(host->getWebView()->dragAreas(), QList<QRect>{QRect(0, 0, 400, 40)});
        // Without its round mask the view stays unmasked.
        QVERIFY(host->mask().isEmpty());
    }

    void anEmptyAddressShowsTheErrorPage()
    {
        auto panel = makePanel({});
        panel->show();
        // Checked without waiting, since with no address there is no load to wait for: the state
        // must be Failed as soon as show() returns.
        QCOMPARE(panel->pageState(), ZDrovDockPanel::Failed);
        QVERIFY(currentPage(panel.get()) != panel->getCefViewWidget());
        QVERIFY(ZDrovDockPanelFactory::findDockPanelPlugin(ZDrovPanel::WebPanel));
    }

    // The points belong to a rectangle of 100 by 80, whose last column is 99 and last row 79. With
    // a radius of 8 the arc's centre lies at (8, 8), and the middle of pixel (0, 0) is about 10.6
    // away from it, so a rounded corner leaves that pixel out while (8, 8) stays in.
    void roundedRegion_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<QList<QPoint>>("inside");
        QTest::addColumn<QList<QPoint>>("outside");
        const QRect r(0, 0, 100, 80);
        QTest::newRow("top corners") << int(ZDrawHelper::RoundTop) << QList<QPoint>{{0, 79}, {99, 79}, {50, 0}}
                                     << QList<QPoint>{{0, 0}, {99, 0}};
        QTest::newRow("every corner") << int(ZDrawHelper::RoundAll) << QList<QPoint>{{50, 40}, {8, 8}}
                                      << QList<QPoint>{{0, 0}, {99, 0}, {0, 79}, {99, 79}};
        QTest::newRow("none") << 0 << QList<QPoint>{{0, 0}, {99, 0}, {0, 79}, {99, 79}} << QList<QPoint>{};
        Q_UNUSED(r);
    }

    void roundedRegion()
    {
        QFETCH(int, flags);
        QFETCH(QList<QPoint>, inside);
        QFETCH(QList<QPoint>, outside);
        const QRegion region = ZDrovWebDockPanel::roundedRegion(QRect(0, 0, 100, 80), flags, 8);
        for (const QPoint &point : inside)
            QVERIFY2(region.contains(point), qPrintable(QString("%1,%2").arg(point.x()).arg(point.y())));
        for (const QPoint &point : outside)
            QVERIFY2(!region.contains(point), qPrintable(QString("%1,%2").arg(point.x()).arg(point.y())));
        // Rounding takes away corners alone, so the region still touches all four edges of the
        // rectangle.
        QCOMPARE(region.boundingRect(), QRect(0, 0, 100, 80));
    }

    // At double scale the view's rounded corner follows its arc at the screen's pixels: the two rows of pixels of one
    // of the toolkit's units do not always begin at the same column, as they would in a cut by the view's mask alone.
    void theRoundedCornerFollowsItsArcAtDoubleScale()
    {
        // Qt reads the scale factor when the application starts, so it cannot be changed here.
        // Without the variable the macro gets this test's name and a factor of 2, and the
        // measuring below is left out.
        if (!qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) {
            VERIFY_PASSES_AT_SCALE("theRoundedCornerFollowsItsArcAtDoubleScale", {"QT_SCALE_FACTOR", "2"});
            return;
        }
        auto panel = makePanel({{"url", m_server.trustedUrl("/blue.html").toString()}});
        QSignalSpy finished(panel.get(), &ZDrovWebDockPanel::sigWebLoadFinished);
        // The panel fills the host from its top left, so its rounded corner lies at the host's
        // corner.
        panel->setGeometry(m_host.rect());
        panel->show();
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, test::Patience);
        const auto isPage = [](const QColor &colour) { return colour.blue() > 150 && colour.red() < 100; };
        // The corner of the default radius of 8, and room round it.
        const QRect corner(panel->mapToGlobal(QPoint()), QSize(12, 12));
        QImage picture;
        // The picture is assigned inside the condition, so the one that passes is the one measured
        // below. Pixel 20 lies beyond the arc, which ends at 8 units times 2, or 16 pixels, and
        // turns blue once the page is painted.
        QTRY_VERIFY_WITH_TIMEOUT(isPage((picture = test::settledPicture(corner)).pixelColor(20, 20)), test::Patience);
        QCOMPARE(picture.width(), 24);
        QVERIFY(!isPage(picture.pixelColor(0, 0)));
        QList<int> starts;
        // The arc covers 16 rows of pixels. For each, the first column that shows the page is
        // noted; a row without any would give the picture's width, 24.
        for (int y = 0; y < 16; ++y) {
            int x = 0;
            while (x < picture.width() && !isPage(picture.pixelColor(x, y)))
                ++x;
            starts << x;
        }
        // Rows are compared in pairs, 0 with 1, 2 with 3 and so on, as two rows make one unit. On
        // an arc of 16 pixels the first two rows begin near columns 12 and 9; a mask cut in whole
        // units would give both the same column.
        bool stepsOfOne = false;
        for (int y = 0; y + 1 < starts.size(); y += 2)
            stepsOfOne |= starts[y] != starts[y + 1];
        QVERIFY2(stepsOfOne, qPrintable(QString("the rows begin at %1").arg([&] {
                     QStringList all;
                     for (const int start : starts)
                         all << QString::number(start);
                     return all.join(' ');
                 }())));
    }

    void anAddressLoadsItsOwnPage_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("loaded");
        const QString page = m_server.trustedUrl("/panel.html").toString();
        // The escapes must survive as they are. Decoded, '%23' would begin a fragment and '%26'
        // would split the query in two.
        QTest::newRow("an encoded '#', '&' and '%'") << page + "?q=a%23b%26c%25" << page + "?q=a%23b%26c%25";
        QTest::newRow("as a page shows it") << page + "?q=a b" << page + "?q=a%20b";
        // Here even the colon and slashes of the scheme are escaped, so the address has to be
        // decoded once before it names a page at all.
        QTest::newRow("escaped whole") << QString::fromLatin1(QUrl::toPercentEncoding(page + "?q=a")) << page + "?q=a";
    }

    // A panel loads the page that its address names, whatever the address holds.
    void anAddressLoadsItsOwnPage()
    {
        QFETCH(QString, given);
        QFETCH(QString, loaded);
        auto panel = makePanel({{"url", given}});
        QVERIFY(panel);
        panel->resize(400, 600);
        panel->show();
        ZCefViewWidget *host = panel->getCefViewWidget();
        QVERIFY(host);
        // The web view inside the host may come later than the host itself, so it is waited for
        // before its address is read.
        QTRY_VERIFY_WITH_TIMEOUT(host->getWebView(), test::Patience);
        // The fully encoded form is compared because the default text of a QUrl turns '%20' back
        // into a blank and would hide a difference.
        QTRY_COMPARE_WITH_TIMEOUT(host->getWebView()->url().toString(QUrl::FullyEncoded), loaded, test::Patience);
    }
};

DROV_APP_TEST_MAIN(TestWebDockPanel, test::ShellApplication)
#include "tst_webdockpanel.moc"
