/*
 * Tests the header bar at two levels. The layout alone is fed plain blocks of known size and
 * compared with exact rectangles; the whole bar is driven inside a real window through maximising,
 * hit tests and login changes. What happens in the window may settle later, so those checks wait
 * for their value instead of reading it once.
 */
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dozovov/app/zapplicationevents.h"
#include "mainwindow/header/zdrovheaderbar.h"
#include "mainwindow/header/zdrovheaderbarlayout.h"
#include "mainwindow/header/zwindowtitlestandalonewindowbuttongroup.h"
#include "support/desktop.h"
#include "support/eventually.h"
#include "support/shell/shellapplication.h"
#include "support/shell/tabbedwindow.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "tabbar/common/zdrovtabbar.h"
#include "zrt/settings.h"

namespace {

// Stands in for a header control with a fixed size hint, so that the expected rectangles depend on
// the layout alone.
class Block : public QWidget
{
public:
    Block(QWidget *parent, QSize hint)
        : QWidget(parent)
        , m_hint(hint)
    {
    }

    QSize sizeHint() const override { return m_hint; }

private:
    const QSize m_hint;
};

int hitTest(QWidget *widget)
{
    // Asks about the point halfway across and one pixel below the top edge. sendEvent() delivers
    // at once, so the result is filled in when it returns.
    ZNcHitTestEvent event({widget->width() / 2, 1});
    QCoreApplication::sendEvent(widget, &event);
    return event.result;
}

} // namespace

class TestHeaderBar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The slim design is the one whose height changes.
        zrt::ZCommonSettings().setValue("usingFatTabBar", false);
        test::setSwitches(
            {{"Account", true}, {"ShowUpgradeInDrovHeaderBar", true}, {"DrovHeaderTempLoginStatus", true}});
        QVERIFY(!ZDrovUtils::usingFatTabBar());
    }

    // The layout direction belongs to the application, so the mirrored row would otherwise carry
    // over into the tests after it, also when it fails.
    void cleanup() { QGuiApplication::setLayoutDirection(Qt::LeftToRight); }

    void placesTheRow_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("upgrade");
        QTest::addColumn<bool>("rightToLeft");
        QTest::addColumn<QRect>("tabs");
        QTest::addColumn<QRect>("buttons");
        // The caption buttons take the last 120 pixels, from 680. The tabs start at 7 and end 3
        // pixels before them: 680 - 3 - 7 = 670.
        QTest::newRow("plain") << 800 << false << false << QRect(7, 10, 670, 30) << QRect(680, 0, 120, 40);
        // The upgrade button costs the tabs 70 pixels, its own 50 and 20 of spacing.
        QTest::newRow("upgrade") << 800 << true << false << QRect(7, 10, 600, 30) << QRect(680, 0, 120, 40);
        // The same row seen from the right: 800 - 7 - 670 = 123.
        QTest::newRow("mirrored") << 800 << false << true << QRect(123, 10, 670, 30) << QRect(0, 0, 120, 40);
        // The buttons keep their 120 pixels and start at 5, which leaves the tabs less than
        // nothing; their width stops at 0.
        QTest::newRow("no room") << 125 << false << false << QRect(7, 10, 0, 30) << QRect(5, 0, 120, 40);
    }

    void placesTheRow()
    {
        QFETCH(int, width);
        QFETCH(bool, upgrade);
        QFETCH(bool, rightToLeft);
        QGuiApplication::setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        QWidget bar;
        bar.setFixedSize(width, 40);
        auto *layout = new ZDrovHeaderBarLayout(&bar);
        ZDrovHeaderBarLayout::Items &items = layout->items();
        items.tabBar = new Block(&bar, {300, 30});
        items.captionButtons = new Block(&bar, {120, 30});
        items.shadowLine = new Block(&bar, {0, 5});
        items.upgradeButton = new Block(&bar, {50, 20});
        // The bar is never shown, so isVisible() is false in either case. The layout has to tell
        // an explicitly hidden button from one whose parent is not shown yet.
        items.upgradeButton->setVisible(upgrade);
        layout->setGeometry(bar.rect());

        QTEST(items.tabBar->geometry(), "tabs");
        QTEST(items.captionButtons->geometry(), "buttons");
        QCOMPARE(items.shadowLine->geometry(), QRect(0, 35, width, 5));
    }

    void maximisingLowersTheBar()
    {
        const test::TabbedWindow window;
        ZDrovHeaderBarBase *header = window->headerBar();
        QAbstractButton *maximize = header->rightCorner()->restoreMaxButton();
        BECOMES(header->height(), 40);

        // Maximising goes through the pointer and restoring through click(); one button does both
        // and changes its tooltip.
        test::click(maximize);
        EVENTUALLY(window->isMaximized());
        BECOMES(header->height(), 30);
        QCOMPARE(maximize->toolTip(), "Restore Window");

        maximize->click();
        BECOMES(header->height(), 40);
        QCOMPARE(maximize->toolTip(), "Maximize Window");

        // A single line lowers the bar to 30 as well, without the window being maximised.
        header->setSingleLine(true, true);
        BECOMES(header->height(), 30);
    }

    void emptyPartsAreTheCaption()
    {
        const test::TabbedWindow window;
        ZDrovHeaderBarBase *header = window->headerBar();
        QCOMPARE(hitTest(header), ZNcHitTestEvent::Caption);
        QCOMPARE(hitTest(header->rightCorner()->restoreMaxButton()), ZNcHitTestEvent::Client);

        header->setDisableNCHitTest(true);
        QCOMPARE(hitTest(header), ZNcHitTestEvent::Client);
        QCOMPARE(hitTest(header->tabBar()), ZNcHitTestEvent::Client);
        // The header must answer as the caption again before the double click below, which
        // maximises the window through it.
        header->setDisableNCHitTest(false);

        test::movePointer(header->mapToGlobal(QPoint(header->width() / 2, 8)));
        test::xdotool({"click", "--repeat", "2", "--delay", "40", "1"});
        EVENTUALLY(window->isMaximized());
    }

    void temporaryLoginShowsItsButton()
    {
        const test::TabbedWindow window;
        const auto *button = window->findChild<ZDrovTempLoginWidget *>();
        QVERIFY(!button->isVisible());

        ZLumoIpcLoginCache login;
        login.isLogined = true;
        login.loginMode = ZLumoIpcLoginCache::TemporaryLogin;
        drovApp->cloudService()->setLoginInfo(login);
        EVENTUALLY(button->isVisible());
        // The tab bar has to give way to the button, which stands between it and the caption
        // buttons.
        EVENTUALLY(window->tabBar()->geometry().right() < button->x());
        QVERIFY(button->geometry().right() < window->headerBar()->rightCorner()->x());

        drovApp->cloudService()->setLoginInfo({});
        EVENTUALLY(!button->isVisible());
    }

    void standaloneButtonsRestApartFromThoseOfTheWindow()
    {
        ZWindowTitleStandAloneWindowButtonGroup group(nullptr);
        QSignalSpy merges(&group, &ZDrovWindowTitleButtonGroup::mergeBtnClicked);
        QSignalSpy closes(&group, &ZDrovWindowTitleButtonGroup::closeBtnClicked);
        group.topButton()->setTopOn();
        // The merge button reports its click only in the first round, while enabled; the close
        // button belongs to the window and reports in both.
        for (const bool enabled : {true, false}) {
            group.setStandaloneButtonsEnabled(enabled);
            group.mergeButton()->click();
            group.closeButton()->click();
        }
        QCOMPARE(merges.size(), 1);
        QCOMPARE(closes.size(), 2);
    }
};

DROV_APP_TEST_MAIN(TestHeaderBar, test::ShellApplication)
#include "tst_headerbar.moc"
