#include "zdrovtabbar2024_p.h"

#include "pages/model/zdrovsubpage.h"
#include "tabbar/common/tabbarutil.h"
#include "tabbar/layout/zdrovscrollarea.h"
#include "tabs/buttons/zdrovnewtabbutton.h"
#include "tabs/tab/zdrovtab.h"
#include "util/shelllog.h"

namespace {
constexpr int HoverRefreshDelayMs = 100;
constexpr int FewestTabsToHoldWidths = 3;
} // namespace

void ZDrovTabBar2024::removeSubPage(ZDrovSubPage *subPage)
{
    d->notifySubPageRemoved(subPage);
    removeTab(findTab(subPage));
}

void ZDrovTabBar2024::removeTab(ZDrovTab *tab)
{
    DROV_LOG_INFO(QString("tab: %1.").arg(toLogString(tab)));
    if (!tab)
        return;
    const CurrentLayout layout = d->layoutOf(tab);
    DROV_LOG_INFO(QString("layout: %1.").arg(layout));
    if (layout == NoLayout)
        return;

    // Whoever hears of the activation or the removal may close the tab or the window.
    const QPointer<ZDrovTabBar2024> self = this;
    const QPointer<ZDrovTab> guard = tab;
    d->completeRunningMoves();
    d->prepareForCloseMode(tab);
    // The successor is current before anyone hears of the removal, so it is chosen here and only once.
    d->activateNextTabOnRemoval(tab);
    if (self && guard)
        emit tabAboutToBeRemoved(tab);
    if (self && guard)
        d->takeOutTab(tab);
}

void ZDrovTabBar2024Private::prepareForCloseMode(ZDrovTab *tab)
{
    switch (tab->subPage() ? tab->subPage()->getCloseMode() : ZDrovSubPage::NotClosing) {
    case ZDrovSubPage::ClosedByButton:
        holdTabWidthsFor(tab);
        suppressedAnimations |= ActivatingAnimation;
        break;
    case ZDrovSubPage::ClosedByShortcut:
    case ZDrovSubPage::ClosedByMenu:
    case ZDrovSubPage::ClosedByMenuRightTabs:
    case ZDrovSubPage::ClosedByMenuOtherTabs:
    case ZDrovSubPage::ClosedByMenuAllTabs:
    case ZDrovSubPage::ClosedManually:
        // A locked tab that was closed on purpose does not come back at the next start.
        if (tab->isLock())
            storeLockInSnapshot(tab, false);
        break;
    default:
        break;
    }
}

void ZDrovTabBar2024Private::onTabAboutToBeRemoved(ZDrovTab *tab)
{
    // The successor of a current tab was made current before the removal was announced.
    const bool fewTabsRemain = lastTabIndex() == 1 || lastTabIndex() == 2;
    if (fewTabsRemain && newTabButton && !newTabButton->isTextShown())
        newTabButton->showText();
    // A locked tab, or a hidden one, has never been counted.
    const bool counted = layoutOf(tab) == FlexibleLayout && tab->isVisible();
    updateTabCountButtons(q->countTabs(FlexibleLayout, ZDrovTabBar2024::VisibleOnly) - (counted ? 1 : 0));
}

// A current tab that was opened from another hands over to the nearest tab opened from the same one, or to that one
// once it was the last; any other current tab to the bar's neighbour. The group is consulted before the neighbour, or
// the neighbour would always have been made current first. A hidden tab only becomes current once its sub page shows,
// which would leave the bar without a current tab, so it is passed over.
void ZDrovTabBar2024Private::activateNextTabOnRemoval(ZDrovTab *tab)
{
    const OpenedTabsMap::Successors successors = openedTabsMap.remove(tab);
    if (tab != currentTab)
        return;
    const auto takesOver = [this](ZDrovTab *candidate) {
        return tabTable.liveTab(candidate) && candidate->isVisible();
    };
    if (takesOver(successors.opener)) {
        successors.opener->activate();
        return;
    }
    for (const int step : {1, -1}) {
        for (int index = q->indexOf(tab) + step; ZDrovTab *candidate = tabQueue.value(index); index += step) {
            if (successors.siblings.contains(candidate) && takesOver(candidate)) {
                candidate->activate();
                return;
            }
        }
    }
    q->activateNeighbourTab();
}

void ZDrovTabBar2024Private::takeOutTab(ZDrovTab *tab)
{
    const QWidget *removed = removeWidget(indexInLayout(tab), layoutOf(tab));
    if (!removed)
        return;
    if (removed != tab)
        DROV_LOG_WARNING(
            QString("Removed widget(%1) is not expected tab(%2).").arg(toHexString(removed), toHexString(tab)));
    ensureTabRemovedEventFilter(tab);
    ensureTabSignalsDisconnected(tab);
    forgetObject(tab);

    const QPointer<ZDrovTabBar2024Private> self = this;
    const QPointer<ZDrovTab> guard = tab;
    emit q->tabRemoved(tab);
    if (guard) {
        tab->wannaHideForClose();
        tab->hide();
        tab->deleteLater();
    }
    if (!self)
        return;

    updateHoveredTabCloseButton();
    updateAfterPlacement();
    scheduleHoverRefresh();
}

void ZDrovTabBar2024Private::holdTabWidthsFor(ZDrovTab *closingTab)
{
    // After the last tab no close button slides under the pointer.
    if (tabQueue.size() >= FewestTabsToHoldWidths && closingTab != tabQueue.last())
        tabWidthsHold.setHeld(flexibleTabsArea && flexibleTabsArea->underMouse());

    const CurrentLayout layout = layoutOf(closingTab);
    if (subLayout(layout)->count() - countNonTabWidgets(layout) > 1) {
        tabWidthsHold.startTimer();
        return;
    }
    // The area runs empty, so there is nothing to grow back.
    runAtNextLayout([this] {
        suppressedAnimations.setFlag(DelayResizingAnimation);
        tabWidthsHold.release();
        suppressedAnimations.setFlag(DelayResizingAnimation, false);
    });
}

bool ZDrovTabBar2024Private::isPointerOverLastTabs() const
{
    return flexibleTabsArea && flexibleTabsArea->underMouse() && !tabQueue.isEmpty()
           && layoutOf(tabQueue.last()) == FlexibleLayout;
}

void ZDrovTabBar2024Private::onTabWidthsReleased()
{
    if (mayAnimate(DelayResizingAnimation))
        startDelayResizing();
    else
        updateLayout();
}

void ZDrovTabBar2024Private::updateHoveredTabCloseButton()
{
    const QPoint pointer = QCursor::pos();
    if (layoutAt(pointer) != FlexibleLayout)
        return;
    ZDrovTab *tab = tabTable.liveTab(widgetAt(indexAtPoint(FlexibleLayout, pointer), FlexibleLayout));
    if (tab && tab != currentTab)
        tab->updateCloseButtonVisibility();
}

// The tab that slides under a resting pointer gets no enter event.
void ZDrovTabBar2024Private::scheduleHoverRefresh()
{
    scheduleTask(taskKey("ZDrovTabBar2024::removeTab", __LINE__), HoverRefreshDelayMs,
                 [self = QPointer(this), pointer = QCursor::pos()] {
                     ZDrovTab *tab = self ? self->tabTable.liveTab(self->q->widgetAt(pointer)) : nullptr;
                     if (!tab || tab->underMouse())
                         return;
                     tab->setAttribute(Qt::WA_UnderMouse);
                     tab->updateMouseHoverState();
                     tab->updateCloseButtonVisibility();
                 });
}

void ZDrovTabBar2024Private::updateNewTabButtonHoverState()
{
    if (!newTabButton)
        return;
    // A button that is not shown is under no pointer. Asking the display where the pointer is costs a round trip, which
    // a start would pay for each tab that it gives the first window before showing it.
    const bool shown = newTabButton->isVisible();
    newTabButton->setAttribute(Qt::WA_UnderMouse, shown && globalRect(newTabButton).contains(QCursor::pos()));
    newTabButton->update();
}
