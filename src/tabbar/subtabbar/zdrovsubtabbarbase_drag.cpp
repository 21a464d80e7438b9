/*
 * Drags a tab along the row under a floating picture of it. A press only notes the tab and where
 * it is held; the first move beyond the start distance hides the tab's content and shows the
 * picture. Further moves either reorder the row or, far enough outside, ask dragNewMainWindow() to
 * tear the tab off. On release the picture slides back to the tab, and the end of that slide calls
 * resetDragState(), the common end of a drag, which also serves a broken one.
 */
#include "zdrovsubtabbarbase.h"

#include "app/zdrovapplication.h"
#include "dozovov/core/inputaids.h"
#include "dozovov/input/zlitegesturesupport.h"
#include "dozovov/input/ztabfocuschain.h"
#include "dozovov/theme/zlitestyle.h"
#include "tabbar/common/dragpicture.h"
#include "tabbar/common/tabbarutil.h"
#include "tabs/tab/zdrovtab.h"
#include "zdrovsubtabbarlayout.h"
#include "zdrovtabanim.h"

#include <QMouseEvent>

namespace {

constexpr int MousePullDistance = 50;
constexpr int TouchPullDistance = 60;

bool isFromTouch(const QMouseEvent *event)
{
    return dozovov::isTouchSupportEnabled()
           && (event->source() == Qt::MouseEventSynthesizedBySystem
               || event->source() == Qt::MouseEventSynthesizedByQt);
}

} // namespace

void ZDrovSubTabBarBase::mousePressEvent(QMouseEvent *event)
{
    if (isFromTouch(event) || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    if (m_pressedTab)
        resetDragState();
    // Sliding tabs jump to their destinations first, so that the press offset below is measured
    // from where the tab will stay.
    m_layout->stopAnimations();

    // A lone tab is not dragged. A press beside the tabs gives index -1, for which tabAt() returns
    // null.
    m_pressedTab = count() > 1 ? tabAt(m_layout->indexAt(event->pos())) : nullptr;
    if (!m_pressedTab)
        return;
    // No release comes for a widget that is gone.
    m_pressedTabWatch = connect(m_pressedTab, &QObject::destroyed, this, [this] {
        // With the pointer empty, resetDragState() makes no calls on the dying tab and only clears
        // up the rest.
        m_pressedTab.clear();
        resetDragState();
    });
    m_pressPos = event->pos();
    m_pressOffset = event->globalPos() - m_pressedTab->mapToGlobal(QPoint());
    m_dragBounds = window()->geometry();
}

void ZDrovSubTabBarBase::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressedTab)
        return;
    // Both the event and the application must report the left button alone; otherwise the drag is
    // given up without a slide.
    if (event->buttons() != Qt::LeftButton || QGuiApplication::mouseButtons() != Qt::LeftButton) {
        resetDragState();
        return;
    }

    // Near the press the picture rests, also once the drag is under way.
    const bool beyondStart = (event->pos() - m_pressPos).manhattanLength() > QApplication::startDragDistance();
    // With a start distance of 10, a move by (6, 5) counts as 11 and begins the drag.
    if (!m_dragStarted && beyondStart) {
        beginTabMove();
        m_dragStarted = true;
        emit tabDragBegin(m_pressedTab);
    }
    if (m_dragStarted && beyondStart)
        dragTo(event);
}

void ZDrovSubTabBarBase::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // A pending layout is applied now, so the picture heads for the tab's up-to-date place.
    m_layout->activate();
    // Once there is a picture, even a press that never became a drag ends with its slide, hidden as it is.
    if (m_floatingImage && m_pressedTab)
        m_rollBack->start(m_floatingImage.get(), globalRect(m_pressedTab));
    else
        resetDragState();
}

void ZDrovSubTabBarBase::beginTabMove()
{
    if (!m_floatingImage)
        m_floatingImage = std::make_unique<DragPicture>();
    // The picture has to be taken before the content of the tab is hidden.
    m_floatingImage->copy(m_pressedTab);
    m_floatingImage->raise();
    m_floatingImage->show();
    m_pressedTab->hideContent();
    m_pressedTab->setDrawEnable(false);
}

void ZDrovSubTabBarBase::dragTo(QMouseEvent *event)
{
    const QPoint freePos = event->globalPos() - m_pressOffset;
    QRect follow = globalRect(m_pressedTab);
    follow.moveLeft(freePos.x());
    const int source = indexOf(m_pressedTab);

    if (isPulledOut(event->globalPos(), follow)) {
        // Tearing off may delete this strip, so its members are touched only if it still exists.
        // After a refusal the drag goes on, and the next move out there asks again.
        const QPointer<ZDrovSubTabBarBase> self = this;
        if (dragNewMainWindow(event, source) && self)
            resetDragState();
        return;
    }

    // Across, the picture counts where it stands; down, where the tab would be.
    const int destination =
        m_layout->indexAt(mapFromGlobal(QPoint(m_floatingImage->geometry().center().x(), follow.center().y())));
    const ZDrovTab *passed = tabAt(destination);
    // Tabs change places only with those of the same lock state, so a drag cannot mix locked and
    // unlocked ones.
    if (passed && passed != m_pressedTab && passed->isLock() == m_pressedTab->isLock()) {
        // The dragged tab jumps to its new place, as the picture stands in for it, while the tabs
        // it passes slide.
        m_layout->moveItem(source, destination, true);
        m_focusChain->rewindFromContainerLayout();
    }
    if (isTouchDrag())
        follow.moveTopLeft(freePos);
    m_floatingImage->setGeometry(follow);
}

bool ZDrovSubTabBarBase::isTouchDrag() const
{
    return dozovov::isTouchSupportEnabled()
           && ZLiteGestureSupport::currentInputMode(m_pressedTab) == ZLiteGestureSupport::TouchInput;
}

bool ZDrovSubTabBarBase::isPulledOut(const QPoint &globalPos, const QRect &followRect) const
{
    if (drovApp->isDocumentIndividualWinMode())
        return false;
    if (isTouchDrag()) {
        // Only the distance above or below the tab counts for touch. Unscaled, 60 is still inside
        // and 61 is out.
        const int beyondTab = qMax(followRect.top() - globalPos.y(), globalPos.y() - followRect.bottom());
        return beyondTab > ZLiteStyle::scaled(TouchPullDistance);
    }

    // Within the sides of the window only the vertical distance counts; beyond them the overshoot
    // is added. With the left side at 100, a tab that would stand at x 70 and 20 above the row
    // gives 30 + 20 = 50, which is enough.
    QRect bounded = followRect;
    bounded.moveLeft(qMax(bounded.left(), m_dragBounds.left()));
    bounded.moveRight(qMin(bounded.right(), m_dragBounds.right()));
    return (bounded.topLeft() - (globalPos - m_pressOffset)).manhattanLength() >= MousePullDistance;
}

void ZDrovSubTabBarBase::onMovingTabRollBackFinished()
{
    resetDragState();
}

void ZDrovSubTabBarBase::resetDragState()
{
    disconnect(m_pressedTabWatch);
    m_rollBack->stop();
    m_dragStarted = false;
    m_pressPos = {};
    // The member is emptied before the signal goes out, so a nested call finds no tab and does not
    // report the move twice.
    if (ZDrovTab *tab = std::exchange(m_pressedTab, nullptr)) {
        tab->setDraggingState(false);
        tab->showContent();
        tab->setDrawEnable(true);
        tab->repaint();
        emit tabMoveFinished(tab);
    }
    if (m_floatingImage)
        m_floatingImage->hide();
    update();
}
