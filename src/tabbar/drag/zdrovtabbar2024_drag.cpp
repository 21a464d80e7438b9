/*
 * Links the bar to its drag support, which is created on first need, and turns a pointer position
 * into an index in one of the two layouts. One calculation finds the gap before or behind the item
 * under the pointer, the other a place within the range that tabs may take. The handlers at the
 * end tell a tab that its drag began or its move is done.
 */
#include "tabbar/core/zdrovtabbar2024_p.h"

#include "dozovov/widgets/zseparatorline.h"
#include "tabbar/common/tabbarutil.h"
#include "tabs/tab/zdrovtab.h"
#include "zdrovtabbargeneraldragsupport.h"

namespace {

/// The x coordinate of a point of the screen within \a widget, counted from the edge at which reading begins.
int visualX(const QWidget *widget, const QPoint &globalPos)
{
    // In a right-to-left widget 200 wide, a point 30 from the left edge reads as 199 - 30 = 169.
    return QStyle::visualPos(widget->layoutDirection(), widget->rect(), widget->mapFromGlobal(globalPos)).x();
}

} // namespace

void ZDrovTabBar2024Private::ensureDragSupport()
{
    if (!dragSupport)
        dragSupport = std::make_shared<ZDrovTabBarGeneralDragSupport>(this);
}

std::optional<QPoint> ZDrovTabBar2024Private::dragPosition() const
{
    if (!dragSupport || dragSupport->dragState() == ZDrovTabBar2024::DragNone)
        return std::nullopt;
    return dragSupport->dragPos();
}

void ZDrovTabBar2024Private::scheduleDragMove()
{
    if (dragSupport)
        dragSupport->scheduleMoveWidget();
}

void ZDrovTabBar2024Private::notifyDragSupportOfTitle(ZDrovTab *tab)
{
    ensureDragSupport();
    dragSupport->tabTitleChanged(tab);
}

int ZDrovTabBar2024Private::dragIndexAt(const QPoint &globalPos, const ZDrovTab *tab, CurrentLayout layout,
                                        int fallback)
{
    const QBoxLayout *box = subLayout(layout);
    const QWidget *view = box->parentWidget();
    // Only the horizontal position counts, so a pointer that strays above or below the bar still
    // finds an item.
    const QPoint point(globalPos.x(), globalRect(q).center().y());

    int index = indexAtPoint(layout, point);
    if (index < 0 && visualX(view, point) >= view->rect().right())
        index = box->count();
    const QWidget *widget = widgetsIn(box).value(index < 0 ? box->count() - 1 : index);
    if (index < 0)
        index = fallback;
    // Past its middle an item is left behind: at 130 of 200 on item 3 the result is 4, at 80 it is
    // 3. The dragged tab itself never shifts the index.
    return widget && widget != tab && visualX(widget, point) > widget->width() / 2 ? index + 1 : index;
}

int ZDrovTabBar2024Private::dropIndexAt(const QPoint &globalPos, CurrentLayout layout, int candidate)
{
    if (isValidDropIndex(layout, candidate))
        return candidate;
    const QBoxLayout *box = subLayout(layout);
    const QRect area = dragAreaOf(box->parentWidget());
    const int index = indexAtPoint(layout, {qBound(area.left(), globalPos.x(), area.right()), area.center().y()});

    const bool fixed = layout == FixedLayout;
    const int lowest = countNonTabWidgets(layout) + (fixed ? 1 : 0);
    const int highest = (fixed ? box->indexOf(fixedLayoutSeparator) : box->count()) - 1;
    // With 2 other widgets among 6 items in the flexible area, the index is kept within 2 to 5.
    // Without any tabs the upper bound would be 1, below the lower one, so it is raised to 2.
    return qBound(lowest, index, qMax(lowest, highest));
}

void ZDrovTabBar2024Private::onTabDragStateChanged(ZDrovTab *tab, ZDrovTabBar2024::DragState state)
{
    if (state != ZDrovTabBar2024::DragStarted || !tabTable.liveTab(tab))
        return;
    emit q->tabDragBegin(tab);
    tab->onTabDragBegin(tab);
}

void ZDrovTabBar2024Private::onTabMoved(ZDrovTab *tab)
{
    if (tabTable.liveTab(tab))
        tab->onTabMoveFinished(tab);
}
