/*
 * Decides when the bar is laid out and measured. The schedule functions put work off to a keyed
 * task; updateLayout only marks the layouts as stale for Qt to redo, while updateLayoutImmediately
 * redoes them on the spot. Layout requests and resizes of the scroll area lead to a delayed
 * measurement of the free space, which can hide or show entries and so cause another request.
 * settleLayout runs this cycle at once instead of waiting for the tasks.
 */
#include "tabbar/core/zdrovtabbar2024_p.h"

#include "dozovov/widgets/zseparatorline.h"
#include "tabbar/common/tabbarutil.h"
#include "tabs/tab/zdrovtab.h"
#include "zdrovscrollarea.h"
#include "zdrovtabslayout.h"
#include "zdrovtabsview.h"
#include "zdrovtaskscheduler.h"

#include <QCoreApplication>

namespace {

constexpr int AvailableSpaceDelayMs = 100;

void layOutNow(QLayout *layout)
{
    if (!layout)
        return;
    // activate does nothing on a layout that counts as up to date, so it is invalidated first.
    layout->invalidate();
    layout->activate();
}

} // namespace

void ZDrovTabBar2024Private::scheduleTask(const QString &key, int intervalMs, std::function<void()> task)
{
    if (!taskScheduler)
        taskScheduler = new ZDrovTaskScheduler(this);
    taskScheduler->schedule(key, intervalMs, std::move(task), ZDrovTaskScheduler::RestartTimer);
}

// Function name and line together give each call site its own key, so one kind of task does not
// displace another.
QString ZDrovTabBar2024Private::taskKey(const char *function, int line)
{
    return QString("%1:%2").arg(QLatin1String(function)).arg(line);
}

void ZDrovTabBar2024::settleLayout()
{
    // Hiding or showing an entry changes the header's layout, which can change the free space again; a few rounds
    // reach the state that the posted updates would reach.
    constexpr int MaxRounds = 4;
    for (int round = 0; round < MaxRounds; ++round) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        // The measurement below reads the widgets' geometries, so they must be current.
        d->updateLayoutImmediately(FlexibleLayout);
        const int space = d->availableSpace;
        const int delta = d->lastCollapseDelta;
        d->updateAvailableSpace();
        // updateAvailableSpace refits the entries directly just when the space has changed; this
        // call covers the other cases.
        d->updateHiddenItems();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        if (space == d->availableSpace && delta == d->lastCollapseDelta)
            break;
    }
}

void ZDrovTabBar2024Private::scheduleUpdateLayout()
{
    scheduleTask(taskKey("ZDrovTabBar2024Private::scheduleUpdateLayout", __LINE__), 0, [this] { updateLayout(); });
}

void ZDrovTabBar2024Private::scheduleUpdateHiddenItems()
{
    // Requests that arise from the refit itself are dropped, or it could keep scheduling itself.
    if (!updatingHiddenItems)
        scheduleTask(taskKey("ZDrovTabBar2024Private::scheduleUpdateHiddenItems", __LINE__), 0,
                     [this] { updateHiddenItems(); });
}

void ZDrovTabBar2024Private::scheduleUpdateAvailableSpace()
{
    scheduleTask(taskKey("ZDrovTabBar2024Private::scheduleUpdateAvailableSpace", __LINE__), AvailableSpaceDelayMs,
                 [this] { updateAvailableSpace(); });
}

void ZDrovTabBar2024Private::scheduleEnsureCurrentTabVisible()
{
    scheduleTask(taskKey("ZDrovTabBar2024Private::scheduleEnsureCurrentTabVisible", __LINE__), 0, [this] {
        // The scroll range follows the tabs' widths only a few turns of the event loop later.
        if (flexibleTabsArea && flexibleTabsLayout) {
            mainLayout->activate();
            flexibleTabsLayout->activate();
            QCoreApplication::sendPostedEvents(flexibleTabsArea->viewport(), QEvent::LayoutRequest);
        }
        // currentTab is read when the task runs, so a tab change in between is respected.
        ensureTabVisible(currentTab);
    });
}

void ZDrovTabBar2024Private::ensureTabVisible(QWidget *widget)
{
    if (flexibleTabsArea && tabTable.liveTab(widget) && layoutOf(widget) == FlexibleLayout)
        flexibleTabsArea->reveal(widget);
}

void ZDrovTabBar2024Private::updateLayout()
{
    if (flexibleTabsArea)
        flexibleTabsArea->updateGeometry();
    for (QLayout *layout :
         std::initializer_list<QLayout *>{tabsLayout, mainLayout, fixedTabsLayout, flexibleTabsLayout}) {
        if (layout)
            layout->invalidate();
    }
}

void ZDrovTabBar2024Private::updateLayoutImmediately(CurrentLayout layout)
{
    if (layout == FlexibleLayout && flexibleTabsArea) {
        flexibleTabsArea->adjustSize();
        flexibleTabsArea->updateGeometry();
    }
    // On a first call these can still be null and are skipped; subLayout below creates what is
    // missing.
    layOutNow(tabsLayout);
    layOutNow(mainLayout);
    layOutNow(subLayout(layout == NoLayout ? FlexibleLayout : layout));
}

void ZDrovTabBar2024Private::updateScrollAreaVisibility()
{
    if (flexibleTabsArea)
        setShown(flexibleTabsArea, flexibleTabsLayout && flexibleTabsLayout->count() > 0);
}

void ZDrovTabBar2024Private::updateFixedLayoutSeparatorVisibility()
{
    if (fixedLayoutSeparator)
        setShown(fixedLayoutSeparator, q->countTabs(FixedLayout) > 0 && !widgetsIn(flexibleTabsLayout).isEmpty());
}

void ZDrovTabBar2024Private::onScrollAreaResized()
{
    updatePlexaMarketButtonMaximumSize();
    scheduleUpdateAvailableSpace();
}

void ZDrovTabBar2024Private::onLayoutRequest()
{
    updatePlexaMarketButtonMaximumSize();
    // The flag is set before the tasks run, so a layout request raised by one of them does not
    // start them again. Until the flag is cleared, later requests skip them.
    if (!std::exchange(layoutTasksFlushed, true))
        pendingLayoutTasks.runAll();
    scheduleUpdateAvailableSpace();
    scheduleUpdateHiddenItems();
}
