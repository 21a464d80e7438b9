/*
 * Drives the tab bar of a whole shell window and checks how tabs share its width, when it scrolls
 * and which entries give way. Before each test init() makes a window of 1260 by 700 with one tab;
 * open() adds pages and returns once the bar's insertions and animations are over. Places are
 * compared as global rectangles, since tabs, buttons and the scroll area have different parents.
 * Results that come by animation or by a later layout pass are waited for, and direct comparisons
 * are kept for what must hold already. The pointer is parked away from the bar, because a pointer
 * over the tabs affects their widths.
 */
#include "mainwindow/header/zdrovcollapsablewidget.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/model/zdrovsubpage.h"
#include "style/metrics/zdrovstyle.h"
#include "support/desktop.h"
#include "support/eventually.h"
#include "support/shell/shellapplication.h"
#include "support/testmain.h"
#include "tabbar/common/tabbarutil.h"
#include "tabbar/core/zdrovtabbar2024_p.h"
#include "tabbar/layout/zdrovscrollarea.h"
#include "tabs/buttons/zdrovnewtabbutton.h"
#include "tabs/tab/zdrovtab.h"
#include "tabs/tab/zdrovtabdelegateclosebutton.h"
#include "zrt/settings.h"

#include <QScrollBar>

namespace {

using Bar = ZDrovTabBar2024;
using Private = ZDrovTabBar2024Private;

class PlainPage : public ZDrovPage
{
public:
    explicit PlainPage(QWidget *parent)
        : ZDrovPage(parent)
    {
        init({});
    }

    WidgetType type() const override { return pageHelp; }
    // One title for all pages, so that the size hint of one tab can stand for the others, as
    // tabsShrinkAndThenScroll() takes it.
    QString getPageTitle() const override { return "Quarterly figures"; }
};

/// Counts the requests to lay out again that reach the widgets of a tab bar which hold its tabs, as a whole-bar
/// layout sends them; a tab's own contents are left out.
class BarLayoutRequests : public QObject
{
public:
    explicit BarLayoutRequests(QWidget *bar)
        : m_bar(bar)
    {
        // Installed on the application, the filter sees the events of widgets that are created
        // later too. Qt drops it when this object is destroyed.
        qApp->installEventFilter(this);
    }

    int count = 0;

protected:
    // Looks on and returns false, so each event still reaches its receiver. The bar itself counts
    // as well as the widgets below it.
    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        const auto *widget = qobject_cast<QWidget *>(receiver);
        if (event->type() == QEvent::LayoutRequest && widget && (widget == m_bar || m_bar->isAncestorOf(widget))
            && !inTab(widget))
            ++count;
        return false;
    }

private:
    static bool inTab(const QWidget *widget)
    {
        // The walk begins with the widget itself, so a request sent to a tab is left out like one
        // sent to a part of it.
        for (; widget; widget = widget->parentWidget()) {
            if (qobject_cast<const ZDrovTab *>(widget))
                return true;
        }
        return false;
    }

    QWidget *m_bar;
};

} // namespace

class TabBarFittingTest : public QObject
{
    Q_OBJECT

    void open(int count)
    {
        while (count-- > 0) {
            auto *page = new PlainPage(m_window->centralArea());
            m_window->centralArea()->addPage(page);
            page->newDocument({}, {}, ZDrovPage::ActivateLast, nullptr, {});
        }
        // Widths measured earlier would be those of a tab still growing. Both conditions are
        // needed: a tab may be on its way in while no animation runs.
        EVENTUALLY(!d()->runningAnimations && d()->insertingTabs.isEmpty());
    }

    bool isInView(const QWidget *widget) const
    {
        // True only for a widget that is in view as a whole; a tab cut off at the edge of the
        // scroll area does not count.
        return globalRect(d()->flexibleTabsArea).contains(globalRect(widget));
    }

    void turnWheel(const QPoint &angle)
    {
        // Qt gives 120 for one notch of a common wheel; smaller values stand for the fine turns of
        // a touch pad. The event goes straight to the viewport, so the real pointer need not be
        // there.
        QWheelEvent event({5, 5}, {}, {}, angle, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(d()->flexibleTabsArea->viewport(), &event);
    }

    QScrollBar *scrollBar() const { return d()->flexibleTabsArea->horizontalScrollBar(); }
    // Tab 0 is in the fixed layout, so tab 1 is the first that shrinks. At least one page must
    // have been opened.
    int tabWidth() const { return m_bar->tabAt(1)->width(); }
    int metric(ZDrovStyle::ZPixelMetric key) const { return ZDrovStyle::pixelMetric(m_bar->style(), key); }
    Private *d() const { return Private::get(m_bar); }

    ZDrovMainWindow *m_window = nullptr;
    Bar *m_bar = nullptr;

private slots:
    void init()
    {
        test::movePointer({600, 500});
        m_window = drovApp->newDrovMainWindow();
        m_bar = qobject_cast<Bar *>(m_window->tabBar());
        QVERIFY(m_bar);
        QCOMPARE(m_bar->count(), 1);
        m_window->setGeometry(0, 0, 1260, 700);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
    }

    void cleanup() { delete m_window; }

    void tabsShrinkAndThenScroll()
    {
        // With only the fixed tab there is nothing to scroll, and the area takes no room.
        QVERIFY(d()->flexibleTabsArea->isHidden());
        open(2);
        const int fullWidth = m_bar->lastTab()->sizeHint().width();
        BECOMES(tabWidth(), fullWidth);
        // QRect::right() is the last column inside the rectangle, so right() + 1 is the column
        // where the button must start.
        BECOMES(globalRect(d()->newTabButton).left(), globalRect(m_bar->lastTab()).right() + 1);
        QCOMPARE(d()->layoutAt(globalRect(m_bar->tabAt(0)).center()), Bar::FixedLayout);
        QCOMPARE(d()->layoutAt(globalRect(d()->newTabButton).center()), Bar::NoLayout);
        // Indexes within a layout leave out the other layouts: tab 2 of the bar is item 1 here,
        // because the fixed tab is not counted.
        QCOMPARE(d()->indexAtPoint(Bar::FlexibleLayout, globalRect(m_bar->tabAt(2)).center()), 1);
        test::savePicture(m_window->grab().toImage(), "tabbar-2");

        open(5);
        EVENTUALLY(tabWidth() < fullWidth * 2 / 3);
        // Seven tabs are narrower but still fit, so there is nothing to scroll yet.
        BECOMES(scrollBar()->maximum(), 0);
        test::savePicture(m_window->grab().toImage(), "tabbar-7");

        // A tab keeps room for the start of its name; past that the bar scrolls.
        open(93);
        EVENTUALLY(tabWidth() == m_bar->tabAt(1)->minimumSizeHint().width());
        QVERIFY(tabWidth() > 3 * metric(ZDrovStyle::PM_DrovTabIconSize));
        EVENTUALLY(scrollBar()->value() > 0 && isInView(m_bar->currentTab()));
        // A hundred tabs at their smallest width must not push the window wider than it was set.
        QCOMPARE(m_window->width(), 1260);
        QVERIFY(globalRect(m_bar).contains(globalRect(d()->newTabButton)));
        QCOMPARE(d()->layoutAt(globalRect(m_bar->tabAt(0)).center()), Bar::FixedLayout);
        test::savePicture(m_window->grab().toImage(), "tabbar-100");

        m_bar->tabAt(1)->activate();
        EVENTUALLY(!d()->runningAnimations && isInView(m_bar->tabAt(1)));
        QCoreApplication::processEvents();
        // Tab 1 was activated first to bring the bar back to its start; the steps below are
        // counted from there.
        const int halfPage = scrollBar()->pageStep() / 2;
        // Two notches down move the bar on by half a page each.
        turnWheel({0, -240});
        BECOMES(scrollBar()->value(), 2 * halfPage);
        // The small turns of a touch pad add up.
        for (int turn = 0; turn < 4; ++turn)
            turnWheel({40, -10});
        // The four turns sum up to 160 sideways and -40 downwards, which makes one step of 120 the
        // other way: from two half pages back to one.
        BECOMES(scrollBar()->value(), halfPage);

        ZDrovTab *last = m_bar->lastTab();
        turnWheel({0, 120});
        // Activated while the wheel's own scrolling may still be under way: the bar must end at
        // the new current tab and not where the wheel was going.
        last->activate();
        EVENTUALLY(last->width() > tabWidth() && !d()->runningAnimations && isInView(last));
    }

    // A switch concerns two tabs, and no tab's place depends on which is current: with a hundred tabs open, the bar
    // does not lay them all out again.
    void aSwitchLeavesTheLayoutAlone()
    {
        open(100);
        // Both tabs are made current once beforehand, so they have been scrolled into view and the
        // measured switch need not move the bar.
        for (const int index : {40, 41}) {
            m_bar->tabAt(index)->activate();
            EVENTUALLY(!d()->runningAnimations && isInView(m_bar->tabAt(index)));
        }
        // Requests left over from the opening and the two switches are delivered before counting
        // starts.
        QCoreApplication::processEvents();
        const QRect placed = globalRect(m_bar->tabAt(60));

        const BarLayoutRequests requests(m_bar);
        m_bar->tabAt(40)->activate();
        QCOMPARE(m_bar->currentTab(), m_bar->tabAt(40));
        EVENTUALLY(!d()->runningAnimations);
        // Layout requests are posted events; they have to be delivered before a count of 0 means
        // anything.
        QCoreApplication::processEvents();
        QCOMPARE(requests.count, 0);
        QCOMPARE(globalRect(m_bar->tabAt(60)), placed);
    }

    void widthsAreHeldWhileTabsAreClosedUnderThePointer()
    {
        open(6);
        BECOMES(scrollBar()->maximum(), 0);
        EVENTUALLY(isInView(m_bar->lastTab()));
        const int narrow = tabWidth();
        test::movePointer(globalRect(m_bar->tabAt(2)).center());
        EVENTUALLY(m_bar->tabAt(2)->closeBtn()->isVisible());
        // The point is kept in global coordinates and used for all three closes: after each one
        // the next tab must have moved its close button under it.
        const QPoint closeButton = globalRect(m_bar->tabAt(2)->closeBtn()).center();
        test::movePointer(closeButton);
        EVENTUALLY(d()->flexibleTabsArea->underMouse());

        // Seven tabs are open at first, the fixed one included, so the three closes leave 6, 5 and
        // 4.
        for (const int left : {6, 5, 4}) {
            const auto *tab = qobject_cast<ZDrovTab *>(m_bar->widgetAt(closeButton));
            EVENTUALLY(tab && tab->closeBtn()->isVisible());
            test::xdotool({"click", "1"});
            BECOMES(m_bar->count(), left);
            // The container ends right behind its last tab, so the freed room has been given up
            // although the tabs keep their width.
            BECOMES(m_bar->lastTab()->geometry().right() + 1, m_bar->lastTab()->parentWidget()->width());
            QCOMPARE(tabWidth(), narrow);
        }
        test::movePointer({600, 500});
        // Once the pointer is away the held widths are released, and the few tabs left grow by
        // more than a quarter.
        EVENTUALLY(!d()->runningAnimations && tabWidth() > narrow * 5 / 4);
    }

    void entriesCollapseInANarrowWindow()
    {
        open(12);
        auto *entry = new ZDrovCollapsableWidget<ZLiteButton>(m_bar);
        entry->setText("Entry");
        d()->insertWidget(-1, entry, Bar::CommercialLayout);
        EVENTUALLY(entry->isVisible());

        // The window's own minimum could stop the resize above the threshold, and the entry would
        // never have to give way.
        m_window->setMinimumWidth(1);
        m_window->resize(metric(ZDrovStyle::PM_DrovTabBarWidthCompressionThreshold) - 250, 700);
        EVENTUALLY(entry->isHidden());
        m_window->resize(1260, 700);
        EVENTUALLY(entry->isVisible());
    }

    // A header narrower than the threshold gives up only what its tabs lack: beside two tabs there is room for the
    // entry.
    void entriesStayWhereTheTabsHaveRoom()
    {
        open(1);
        auto *entry = new ZDrovCollapsableWidget<ZLiteButton>(m_bar);
        entry->setText("Entry");
        d()->insertWidget(-1, entry, Bar::CommercialLayout);
        m_window->setMinimumWidth(1);
        // Again below the threshold, by 100 here; with two tabs the bar still has spare space, so
        // being narrow alone must not hide the entry.
        m_window->resize(metric(ZDrovStyle::PM_DrovTabBarWidthCompressionThreshold) - 100, 700);
        EVENTUALLY(entry->isVisible() && d()->availableSpace > entry->width());
        // Passes run on the layout's requests and a timer of 100 ms: by now they would have hidden it.
        QTest::qWait(500);
        QVERIFY(entry->isVisible());
        QVERIFY(!globalRect(d()->flexibleTabsArea).intersects(globalRect(entry)));
    }

    void aBarOutsideAnyWindowLeavesOtherWidgetsAlone()
    {
        // Has no parent and is collapsed by hand, so nothing but a bar reaching beyond its own
        // window could expand it.
        ZDrovCollapsableWidget<ZLiteButton> loose;
        loose.setText("Entry");
        loose.collapse();
        QVERIFY(loose.collapsedWidth() > 0);

        ZDrovTabBar2024 bar(nullptr, nullptr);
        Private::get(&bar)->expandAllItems();
        Private::get(&bar)->updateHiddenItems();
        QVERIFY(loose.collapsedWidth() > 0);
        d()->expandAllItems();
        QVERIFY(loose.collapsedWidth() > 0);
    }

    void widgetsDestroyedDuringASlideAreForgotten()
    {
        open(3);
        auto *entry = new ZLiteButton(m_bar);
        d()->insertWidget(0, entry, Bar::FlexibleLayout);
        ZDrovTab *moving = m_bar->tabAt(1);
        ZDrovTab *passed = m_bar->tabAt(2);
        ZDrovTab *last = m_bar->tabAt(3);
        // The slide is still running when the next two widgets are destroyed, one that the moving
        // tab passes and one that is no tab.
        QVERIFY(m_bar->moveTab(moving, 3));

        delete passed;
        delete entry;
        QCOMPARE(widgetsIn(d()->subLayout(Bar::FlexibleLayout)), (QList<QWidget *>{last, moving}));
        // mid(1) leaves out the fixed tab. The queue of tabs and the layout must agree on the
        // order after the move.
        QCOMPARE(d()->tabQueue.mid(1), (QList<ZDrovTab *>{last, moving}));
        QCOMPARE(d()->countNonTabWidgets(Bar::FlexibleLayout), 0);
    }

    void anEntryFollowsTheEntryControl()
    {
        auto *entry = new ZLiteButton(m_bar);
        d()->insertWidget(-1, entry, Bar::CommercialLayout);
        d()->registerEntryWatcher("entry/example", entry);
        // Starts with the entry visible: writing true hides it, and in the second round it starts
        // hidden and writing false shows it again. The loop thus leaves the setting at false.
        for (const bool hide : {true, false}) {
            BECOMES(entry->isVisible(), hide);
            zrt::ZCommonSettings().setValue("EntryControl/entry/example/hide", hide);
            BECOMES(entry->isVisible(), !hide);
        }
    }

    void theAvatarPlaceHolderComesWithTheStartPage()
    {
        open(1);
        QVERIFY(!d()->entries.avatarPlaceHolder);

        m_bar->setCurrentTab(0);
        QCOMPARE(m_bar->currentPageType(), int(ZDrovPage::pageStartPage));
        // The holder is made when the start page becomes current. Later it is hidden and shown
        // again as the same object, at place 0, and not made anew for each visit.
        const QPointer<QWidget> holder = d()->entries.avatarPlaceHolder;
        QVERIFY(holder);
        QCOMPARE(d()->subLayout(Bar::CommercialLayout)->indexOf(holder), 0);

        m_bar->setCurrentTab(1);
        QVERIFY(holder->isHidden());
        m_bar->setCurrentTab(0);
        QCOMPARE(d()->entries.avatarPlaceHolder, holder);
        QCOMPARE(d()->subLayout(Bar::CommercialLayout)->indexOf(holder), 0);
    }

    void theNewTabButtonOpensThePageForNewDocuments()
    {
        test::click(d()->newTabButton);
        BECOMES(m_bar->currentPageType(), int(ZDrovPage::pageNewDocs));
        QCOMPARE(m_bar->count(), 2);
    }
};

DROV_APP_TEST_MAIN(TabBarFittingTest, test::ShellApplication)
#include "tst_tabbarfitting.moc"
