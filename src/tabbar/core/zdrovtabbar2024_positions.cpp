#include "zdrovtabbar2024_p.h"

#include "dozovov/widgets/zseparatorline.h"
#include "tabbar/common/tabbarutil.h"
#include "tabbar/layout/zdrovtabslayout.h"
#include "tabs/tab/zdrovtab.h"
#include "util/shelllog.h"

namespace {

/// The template store and the education workspace take the place of their buttons at the head of the area.
bool leadsFlexibleArea(const ZDrovSubPage *subPage)
{
    switch (subPageType(subPage)) {
    case ZDrovPluginWidget::pagePlexa:
        return !pageProperty(subPage, "forceNewPage").toBool();
    case ZDrovPluginWidget::pageWebApp:
        return pageProperty(subPage, "webAppId").toString() == "eduworkbench";
    default:
        return false;
    }
}

} // namespace

// The location holds once the tab has left its present place, which is how both insertion and move read it. The hint
// is the tab's place among the area's tabs, the start tab counted. Its relative index is that of the tab that it is to
// precede, which is the place among the tabs plus the area's other widgets wherever those stand, not only when they all
// lead. Its global index counts the tabs without it, so that a tab moved just behind its own place, or out of the
// fixed area, is not counted twice; a count that included it would have the bar's list and its layouts disagree. A
// locked tab stays between the start tab and the separator: a hint of 0 would put it before the start tab, and one
// past the locked tabs behind the separator, among the entry buttons.
ItemLocation ZDrovTabBar2024Private::tabLocationFor(ZDrovTab *tab, ZDrovSubPage *subPage, int hint)
{
    const auto type = subPageType(subPage);
    if (type == ZDrovPluginWidget::pageStartPage)
        return {FixedLayout, 0, 0};
    if (type == ZDrovPluginWidget::invalidWidgetType || !tab)
        return {};

    const CurrentLayout layout = tab->isLock() ? FixedLayout : FlexibleLayout;
    if (layout == FixedLayout)
        ensureFixedLayoutSeparator();
    else if (leadsFlexibleArea(subPage))
        hint = 0;

    const auto otherTabsOf = [&](CurrentLayout area) {
        QList<ZDrovTab *> tabs = q->tabsOf(area);
        tabs.removeAll(tab);
        return tabs;
    };
    const QList<ZDrovTab *> neighbours = otherTabsOf(layout);
    QList<QWidget *> items = widgetsIn(subLayout(layout));
    items.removeAll(tab);

    const int lowest = tabSubPageType(neighbours.value(0)) == ZDrovPluginWidget::pageStartPage ? 1 : 0;
    const int ordinal = hint < 0 ? neighbours.size() : qBound(lowest, hint, neighbours.size());
    const int end = layout == FixedLayout ? items.indexOf(fixedLayoutSeparator) : items.size();
    const int relativeIndex = ordinal < neighbours.size() ? items.indexOf(neighbours.at(ordinal)) : end;
    return {layout, relativeIndex, ordinal + (layout == FixedLayout ? 0 : otherTabsOf(FixedLayout).size())};
}

ItemLocation ZDrovTabBar2024Private::locationOf(int globalIndex)
{
    ZDrovTab *tab = tabQueue.value(globalIndex);
    // Beyond the tabs, the flexible area goes on after the start tab.
    if (!tab)
        return {FlexibleLayout, countNonTabWidgets(FlexibleLayout) + globalIndex - 1, globalIndex};
    if (layoutOf(tab) == NoLayout)
        return {};
    return {layoutOf(tab), indexInLayout(tab), globalIndex};
}

// A place in the layout, where a negative one counts from its end; -1 when no tab is there.
int ZDrovTabBar2024Private::globalIndexOf(CurrentLayout layout, int relativeIndex)
{
    const QList<QWidget *> items = widgetsIn(subLayout(layout));
    if (relativeIndex < 0)
        relativeIndex += items.size();
    return tabQueue.indexOf(tabTable.liveTab(items.value(relativeIndex)));
}

int ZDrovTabBar2024Private::indexAmongTabs(const ItemLocation &location) const
{
    return q->tabsOf(location.layout).indexOf(tabQueue.value(location.globalIndex));
}

int ZDrovTabBar2024Private::countNonTabWidgets(CurrentLayout layout) const
{
    return int(std::count_if(nonTabWidgets.cbegin(), nonTabWidgets.cend(),
                             [&](const QObject *widget) { return layoutOf(widget) == layout; }));
}

void ZDrovTabBar2024Private::syncTabQueue()
{
    tabQueue.clear();
    for (const QWidget *widget : widgetsIn(fixedTabsLayout) + widgetsIn(flexibleTabsLayout)) {
        if (ZDrovTab *tab = tabTable.liveTab(widget))
            tabQueue.append(tab);
    }
}

bool ZDrovTabBar2024::moveTab(int from, int to)
{
    DROV_LOG_INFO(QString("from: %1, to: %2.").arg(from).arg(to));
    d->completeRunningMoves();
    ZDrovTab *tab = tabAt(from);
    if (!tab)
        return false;

    constexpr auto Move = ZDrovTabBar2024Private::MoveAnimation;
    d->suppressedAnimations.setFlag(Move);
    const bool moved = moveTab(tab, to);
    d->suppressedAnimations.setFlag(Move, false);
    return moved;
}

bool ZDrovTabBar2024::moveTab(ZDrovTab *tab, int globalIndex)
{
    if (!tab)
        return false;
    d->completeRunningMoves();
    const ItemLocation location = d->locationOf(globalIndex);
    if (!location.isValid()) {
        DROV_LOG_ERROR(
            QString("Bad item location from globalIndex(%1): %2.").arg(globalIndex).arg(toLogString(location)));
        return false;
    }

    // A tab cannot leave its area this way: it goes to that end of it which is nearest.
    const CurrentLayout ownLayout = d->layoutOf(tab);
    if (location.layout != ownLayout)
        return moveTab(tab, ownLayout == FixedLayout ? -1 : 0, ownLayout);
    return moveTab(tab, d->indexAmongTabs(location), ownLayout);
}

// The area follows from the tab's page type and lock, as it does for an insertion, so \a layout only names the area
// that the caller has in mind. A tab that has no area is announced all the same, and then stays where it is.
bool ZDrovTabBar2024::moveTab(ZDrovTab *tab, int index, CurrentLayout)
{
    if (!tab)
        return false;
    emit tabAboutToBeMoved(tab);

    d->completeRunningMoves();
    const ItemLocation target = d->tabLocationFor(tab, tab->subPage(), index);
    if (!d->moveWidget(tab, target.relativeIndex, target.layout))
        return false;

    // A sliding move reorders its layout only when it ends; the list takes the new order at once.
    const int position = qMin(target.globalIndex, d->lastTabIndex());
    const int present = d->tabQueue.indexOf(tab);
    if (present < 0)
        DROV_LOG_WARNING(QString("Can not find the tab(%1) in tabQueue.").arg(toLogString(tab)));
    else if (present != position)
        d->tabQueue.move(present, position);

    d->scheduleUpdateLayout();
    d->updateFixedLayoutSeparatorVisibility();
    if (tab == d->currentTab)
        d->scheduleEnsureCurrentTabVisible();
    emit tabMoved(tab);
    return true;
}
