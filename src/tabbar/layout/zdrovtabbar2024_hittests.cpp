#include "tabbar/core/zdrovtabbar2024_p.h"

#include "dozovov/theme/zlitestyle.h"
#include "dozovov/widgets/zseparatorline.h"
#include "tabbar/common/tabbarutil.h"
#include "tabs/tab/zdrovtab.h"
#include "util/shelllog.h"
#include "zdrovtabslayout.h"

namespace {
/// A dragged tab counts as being at least this far inside its area.
constexpr QMargins DragInset(5, 5, 5, 5);
} // namespace

ZDrovTabBar2024Private::CurrentLayout ZDrovTabBar2024Private::layoutAt(const QPoint &globalPos)
{
    for (const CurrentLayout layout : {FlexibleLayout, FixedLayout}) {
        const QBoxLayout *box = subLayout(layout);
        // What is scrolled out of the flexible area lies over its neighbours, unseen.
        const QWidget *view = box ? box->parentWidget() : nullptr;
        if (view && (globalRect(view) & globalRect(view->parentWidget())).contains(globalPos))
            return layout;
    }
    return NoLayout;
}

// Goes by the places that the items have at rest, so that the answer does not change while one of them slides.
int ZDrovTabBar2024Private::indexAtPoint(CurrentLayout layout, const QPoint &globalPos)
{
    const QBoxLayout *box = subLayout(layout);
    if (!box)
        return -1;
    const QWidget *view = box->parentWidget();
    const QPoint point = QStyle::visualPos(view->layoutDirection(), view->rect(), view->mapFromGlobal(globalPos));

    QPoint corner;
    for (int index = 0; index < box->count(); ++index) {
        QLayoutItem *item = box->itemAt(index);
        if (item->widget() && item->widget()->isHidden())
            continue;
        // The separator is shorter than the tabs.
        QSize size = item->geometry().size();
        (isHorizontal() ? size.rheight() : size.rwidth()) = isHorizontal() ? view->height() : view->width();
        if (QRect(corner, size).contains(point))
            return index;
        (isHorizontal() ? corner.rx() : corner.ry()) += extent(size) + box->spacing();
    }
    return (isHorizontal() ? point.x() : point.y()) < 1 ? 0 : -1;
}

bool ZDrovTabBar2024Private::isValidDropIndex(CurrentLayout layout, int index)
{
    const QBoxLayout *box = subLayout(layout);
    if (!box || layout == CommercialLayout)
        return false;
    if (index < 0)
        index += box->count();
    if (layout == FlexibleLayout)
        return index >= countNonTabWidgets(layout) && index <= box->count();

    const auto indexOrLast = [box](QWidget *widget) {
        const int found = box->indexOf(widget);
        return found < 0 ? box->count() - 1 : found;
    };
    const int separator = indexOrLast(fixedLayoutSeparator);
    if (layoutOf(tabQueue.value(1)) != FixedLayout)
        return index == separator;
    return index > indexOrLast(tabQueue.first()) && index < separator;
}

void ZDrovTabBar2024Private::onLayoutMoveAnimationFinished(CurrentLayout layout, int from, int to)
{
    runningAnimations.setFlag(MoveAnimation, false);

    // The layout has its new order already, and the list may still have the old one: a drag leaves it so.
    ZDrovTab *moved = tabTable.liveTab(widgetsIn(subLayout(layout)).value(to));
    const int source = moved ? tabQueue.indexOf(moved) : globalIndexOf(layout, from);
    syncTabQueue();
    DROV_LOG_INFO(QString("src: %1, dst: %2.").arg(source).arg(tabQueue.indexOf(moved)));

    if (moved && isBehindDrag(moved))
        scheduleDragMove();
    else
        afterMoveCallbacks.runAll();
}

QRect ZDrovTabBar2024Private::dragAreaOf(const QWidget *view)
{
    return globalRect(view) - view->contentsMargins() - ZLiteStyle::dpiScaledMargins(DragInset);
}

bool ZDrovTabBar2024Private::isBehindDrag(const QWidget *tab) const
{
    const std::optional<QPoint> pointer = dragPosition();
    if (!pointer)
        return false;
    const QRect area = dragAreaOf(tab->parentWidget());
    return !globalRect(tab).contains(qBound(area.left(), pointer->x(), area.right()), globalRect(q).center().y());
}
