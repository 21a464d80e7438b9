// Keeps the header row fitted: the narrower the header bar, the more its collapsable widgets give up.

#include "tabbar/core/zdrovtabbar2024_p.h"

#include "app/zdrovapplication.h"
#include "collapsesteps.h"
#include "headeravatar/avatar/zdrovheaderavatar.h"
#include "mainwindow/header/izdrovcollapsable.h"
#include "mainwindow/header/zdrovcollapsablestaticprivate.h"
#include "mainwindow/header/zdrovheaderbar.h"
#include "style/metrics/zdrovstyle.h"
#include "tabbar/common/tabbarutil.h"
#include "tabs/buttons/zdrovnewtabbutton.h"
#include "tabs/tab/zdrovtab.h"
#include "util/settings/zdrovutils.h"
#include "zdrovscrollarea.h"
#include "zdrovtabsview.h"

#include <QScopedValueRollback>

#include <limits>

namespace {

using Private = ZDrovTabBar2024Private;
using Registry = ZDrovCollapsableStaticPrivate;

/// The room that stays free in front of the commercial area.
constexpr int CommercialGap = 48;
// Values of lastCollapseDelta that decide the direction of the next pass.
constexpr int ExpandNext = std::numeric_limits<int>::min();
constexpr int CollapseNext = std::numeric_limits<int>::max();

/// Those of the bar's window, in the registry's order. A bar outside any window has none: the widgets that are not in
/// a window yet belong to nobody.
QList<IZDrovCollapsable *> collapsablesOf(const Private *d)
{
    const ZDrovMainWindow *window = d->mainWindow();
    if (!window)
        return {};
    QList<IZDrovCollapsable *> items;
    for (const QPointer<QWidget> &widget : Registry::collapsables()) {
        IZDrovCollapsable *item = Registry::collapsableOf(widget);
        if (item && ZDrovApplication::findRelativeDrovMainWindow(widget) == window)
            items.append(item);
    }
    return items;
}

bool isInTabArea(const Private *d, const QWidget *widget)
{
    const Private::CurrentLayout layout = d->layoutOf(widget);
    return layout == Private::FixedLayout || layout == Private::FlexibleLayout;
}

bool isFixedAreaSqueezed(const Private *d)
{
    const int current = d->fixedTabsView ? d->extent(d->fixedTabsView->size()) : 0;
    return current > 0 && current < d->extent(d->fixedTabsView->sizeHint());
}

/// Whether the fixed tabs lack room that a collapsable widget among the tabs takes.
bool isSqueezedByCollapsables(const Private *d)
{
    return isFixedAreaSqueezed(d) && d->hasVisibleCollapsableInTabAreas();
}

int sumOfWidths(Private *d, int (IZDrovCollapsable::*width)() const)
{
    int sum = 0;
    for (const IZDrovCollapsable *item : collapsablesOf(d)) {
        const QWidget *widget = item->toWidget();
        if (!item->isCollapsableEnabled() || widget->sizePolicy().retainSizeWhenHidden())
            continue;
        const QBoxLayout *box = d->subLayout(d->layoutOf(widget));
        sum += (item->*width)() + (box ? box->spacing() : 0);
    }
    return sum;
}

/// How much narrower the tab areas are than they ask to be: what the row lacks, whatever the header's width.
int tabsLacking(const Private *d)
{
    int lacking = 0;
    if (d->fixedTabsView)
        lacking += qMax(0, d->extent(d->fixedTabsView->sizeHint()) - d->extent(d->fixedTabsView->size()));
    if (d->flexibleTabsView && d->flexibleTabsArea && d->flexibleTabsArea->isVisible())
        lacking +=
            qMax(0, d->extent(d->flexibleTabsView->sizeHint()) - d->extent(d->flexibleTabsArea->viewport()->size()));
    return lacking;
}

int compressionThreshold(const QWidget *bar, const QWidget *widget)
{
    return ZDrovStyle::pixelMetric(bar->style(), ZDrovStyle::PM_DrovTabBarWidthCompressionThreshold, nullptr, widget);
}

int measureFreeSpace(const Private *d)
{
    QRect tabsEnd;
    if (d->newTabButton && d->newTabButton->isVisible())
        tabsEnd = d->newTabButton->geometry();
    else if (d->tabsLayout)
        tabsEnd = d->tabsLayout->geometry();
    else
        return 0;

    // In a right-to-left bar the commercial area comes first; the gap is measured as if the bar ran left to right.
    const auto unmirrored = [d](const QRect &rect) {
        return QStyle::visualRect(d->q->layoutDirection(), d->q->rect(), rect);
    };
    const int gap = unmirrored(d->commercialLayout->geometry()).left() - unmirrored(tabsEnd).right();
    return qMax(gap - ZLiteStyle::scaled(CommercialGap) - d->mainLayout->spacing() - 1, 0);
}

} // namespace

bool ZDrovTabBar2024Private::hasVisibleCollapsableInTabAreas() const
{
    const QList<QPointer<QWidget>> widgets = Registry::collapsables();
    return std::any_of(widgets.cbegin(), widgets.cend(), [this](const QWidget *widget) {
        return widget && isInTabArea(this, widget) && widget->isVisible();
    });
}

int ZDrovTabBar2024Private::collapsedItemsWidth()
{
    return sumOfWidths(this, &IZDrovCollapsable::collapsedWidth);
}

int ZDrovTabBar2024Private::collapsableItemsWidth()
{
    return sumOfWidths(this, &IZDrovCollapsable::collapsableWidth);
}

void ZDrovTabBar2024Private::updateAvailableSpace()
{
    if (!commercialLayout)
        return;
    if (isSqueezedByCollapsables(this)) {
        lastCollapseDelta = ExpandNext;
        availableSpace = 0;
        scheduleUpdateHiddenItems();
        return;
    }

    const int space = measureFreeSpace(this);
    const int before = std::exchange(availableSpace, space);
    if (space != before)
        updateHiddenItems();
    if (space <= before)
        return;

    // What has just expanded may take the room of the fixed tabs.
    const bool fitted = !isFixedAreaSqueezed(this);
    updateLayout();
    if (fitted && isSqueezedByCollapsables(this)) {
        lastCollapseDelta = CollapseNext;
        scheduleUpdateHiddenItems();
    }
}

void ZDrovTabBar2024Private::updateHiddenItems()
{
    if (!ZDrovUtils::tabBarCommercialCollapsable())
        return;
    const ZDrovHeaderBar *header = q->headerBar();
    if ((header ? header->width() : 0) >= compressionThreshold(q, q)) {
        expandAllItems();
        return;
    }
    if (updatingHiddenItems || tabWidthsHold.isHeld())
        return;

    const QScopedValueRollback guard(updatingHiddenItems, true);
    q->setUpdatesEnabled(false);
    if (mainWindow() && header && flexibleTabsView && tabQueue.size() > 1)
        fitItems(extent(header->size()) - compressionThreshold(q, nullptr));
    else
        expandAllItems();
    q->setUpdatesEnabled(true);
}

void ZDrovTabBar2024Private::fitItems(int delta)
{
    if (isSqueezedByCollapsables(this)) {
        if (IZDrovCollapsable *storeButton = Registry::collapsableOf(entries.plexaTabButton)) {
            storeButton->collapse();
            lastCollapseDelta = delta;
            availableSpace = 0;
        }
        return;
    }
    if (delta >= 0) {
        expandAllItems();
        return;
    }
    const int collapsedBefore = collapsedItemsWidth();
    // A header narrower than the threshold gives up no more than the row lacks: what the tabs lack of the width that
    // they ask for and what is collapsed already, less the room that is still free. A header with room keeps its
    // widgets, whatever the scale.
    const int lacking = qMax(0, collapsedBefore + tabsLacking(this) - availableSpace);
    delta = qMax(delta, -lacking);
    if (delta == lastCollapseDelta)
        return;
    if (delta == 0) {
        expandAllItems();
        return;
    }

    const int remaining = collapsableItemsWidth();
    const bool headerGrew = delta > lastCollapseDelta;
    if (availableSpace - remaining - collapsedBefore - 1 > remaining)
        expandAllItems();
    else if ((headerGrew ? expandItems(-delta, collapsedBefore) : collapseItems(-delta, collapsedBefore)) > 0)
        lastCollapseDelta = delta;
    availableSpace = qMax(availableSpace + collapsedBefore - collapsedItemsWidth(), 0);
}

int ZDrovTabBar2024Private::collapseItems(int need, int collapsedBefore)
{
    const int collapsed = collapseFromBack(collapsablesOf(this), need - collapsedBefore);
    updateAvatarPlaceHolderVisibility();
    return collapsed;
}

int ZDrovTabBar2024Private::expandItems(int need, int collapsedBefore)
{
    const int expanded =
        expandFromFront(collapsablesOf(this), collapsedBefore - need, [this](const IZDrovCollapsable *item) {
            return isInTabArea(this, item->toWidget()) && isFixedAreaSqueezed(this);
        });
    updateAvatarPlaceHolderVisibility();
    return expanded;
}

void ZDrovTabBar2024Private::expandAllItems()
{
    const bool squeezed = isFixedAreaSqueezed(this);
    for (IZDrovCollapsable *item : collapsablesOf(this)) {
        if (squeezed && isInTabArea(this, item->toWidget()))
            continue;
        for (int step = item->subControls().size(); step > 0; --step)
            item->expand();
    }
    updateAvatarPlaceHolderVisibility();
    lastCollapseDelta = 0;
}

void ZDrovTabBar2024Private::updateAvatarPlaceHolderVisibility()
{
    const ZDrovHeaderBar *header = q->headerBar();
    if (!entries.avatarPlaceHolder || !header || !header->headerAvatar())
        return;
    const IZDrovCollapsable *avatar = Registry::collapsableOf(header->headerAvatar());
    const bool collapsed = avatar && avatar->collapsedWidth() > 0;
    setShown(entries.avatarPlaceHolder, !collapsed && tabSubPageType(currentTab) == ZDrovPluginWidget::pageStartPage);
}
