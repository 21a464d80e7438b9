#include "tabbar/core/zdrovtabbar2024_p.h"

#include "dozovov/core/inputaids.h"
#include "tabbar/common/tabbarutil.h"
#include "tabbar/layout/zdrovscrollarea.h"
#include "tabbar/layout/zdrovtabsview.h"
#include "tabs/tab/zdrovtab.h"
#include "util/shelllog.h"
#include "zdrovtabbarabstracrdragsupport.h"

#include <QMouseEvent>

// Each handler holds on to the drag support, which must outlive a bar that goes while it works.

namespace {

bool isByTouch(const QMouseEvent *event)
{
    return event->source() == Qt::MouseEventSynthesizedBySystem || event->source() == Qt::MouseEventSynthesizedByQt;
}

/// Keeps \a position within the bar's length and on the line through \a previous.
QPoint alongBar(const QPoint &position, const QPoint &previous, const QRect &bar, bool horizontal)
{
    return horizontal ? QPoint(qBound(bar.left(), position.x(), bar.right()), previous.y())
                      : QPoint(previous.x(), qBound(bar.top(), position.y(), bar.bottom()));
}

} // namespace

void ZDrovTabBar2024::mousePressEvent(QMouseEvent *event)
{
    ZDrovTabBar::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint position = event->globalPos();
    if (!globalRect(d->flexibleTabsArea).contains(position) && !globalRect(d->fixedTabsView).contains(position)) {
        DROV_LOG_WARNING(QString("Mouse press event at %1 is not in scroll area or fixed tabs view, ignored.")
                             .arg(toLogString(position)));
        return;
    }
    const QPointer<ZDrovTab> tab = qobject_cast<ZDrovTab *>(widgetAt(position));
    if (!tab || !d->canDetach(tab) || tab->isDragging()) {
        DROV_LOG_WARNING(
            QString("Mouse press event at %1 is not a draggable tab, ignored.").arg(toLogString(position)));
        return;
    }

    d->ensureDragSupport();
    const auto drag = d->dragSupport;
    if (drag->isDragRunning()) {
        DROV_LOG_WARNING("A tab drag is already running, ignore this press.");
        return;
    }
    if (drag->dragTab() && drag->dragState() != DragNone) {
        DROV_LOG_WARNING(QString("Drag action for %1 is not finished before.").arg(toLogString(drag->dragTab())));
        drag->finishDrag(position);
    }

    const bool wasCurrent = tab->isChecked();
    if (isByTouch(event) && !wasCurrent && dozovov::isTouchSupportEnabled())
        tab->activate();
    drag->setHotSpot(position - globalRect(tab).topLeft());
    drag->setPressPos(position);
    drag->setDragTab(tab);
    drag->setPressInfo(wasCurrent, isByTouch(event));
    drag->setDragPos(position);
}

void ZDrovTabBar2024::mouseMoveEvent(QMouseEvent *event)
{
    ZDrovTabBar::mouseMoveEvent(event);
    const auto drag = d->dragSupport;
    const QPointer<ZDrovTab> tab = drag ? drag->dragTab() : nullptr;
    if (!(event->buttons() & Qt::LeftButton) || !tab)
        return;
    if (!d->itemPropertiesMap.contains(tab)) {
        DROV_LOG_WARNING(QString("Tab %1 is not in itemPropertiesMap, cannot be dragged.").arg(toHexString(tab)));
        return;
    }
    if (!d->itemPropertiesMap.value(tab).draggable) {
        DROV_LOG_WARNING(QString("Tab %1 is not draggable, cannot be dragged.").arg(toHexString(tab)));
        return;
    }

    QPoint position = event->globalPos();
    if (!drag->canDetach())
        position = alongBar(position, drag->dragPos(), globalRect(this), d->isHorizontal());

    const QPointer<ZDrovTabBar2024> self = this;
    const DragState before = drag->dragState();
    if (before != DragNone) {
        drag->dragMove(position);
    } else if (drag->isDragDistanceReached(position)) {
        d->completeRunningMoves();
        drag->setDragLayout(d->layoutOf(tab));
        drag->setDragIndex(d->indexInLayout(tab));
        drag->dragBegin(position);
    }

    const DragState after = drag->dragState();
    if (!self || after == before)
        return;
    DROV_LOG_INFO(
        QString("Tab drag state changed from %1 to %2 for tab: %3.").arg(before).arg(after).arg(toHexString(tab)));
    emit tabDragStateChanged(tab, after);
}

void ZDrovTabBar2024::mouseReleaseEvent(QMouseEvent *event)
{
    ZDrovTabBar::mouseReleaseEvent(event);
    const auto drag = d->dragSupport;
    if (!drag)
        return;
    if (drag->isDragRunning()) {
        DROV_LOG_WARNING("A tab drag is already running, ignore this release.");
        return;
    }
    const bool dragged = drag->dragState() != DragNone;
    const QPointer<ZDrovTab> tab = drag->dragTab();
    drag->finishDrag(event->globalPos());
    if (dragged && tab)
        emit tabDragStateChanged(tab, DragNone);
}
