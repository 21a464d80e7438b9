#include "zdrovtabbargeneraldragsupport.h"

#include "app/zdrovapplication.h"
#include "diagnostics/trace/zperfscope.h"
#include "dozovov/core/inputaids.h"
#include "dozovov/input/zlitegesturesupport.h"
#include "dozovov/theme/zlitestyle.h"
#include "tabbar/common/dragpicture.h"
#include "tabbar/common/tabbarutil.h"
#include "tabbar/core/zdrovtabbar2024_p.h"
#include "tabbar/layout/zdrovtaskscheduler.h"
#include "tabs/tab/zdrovtab.h"
#include "util/shelllog.h"

#include <QPropertyAnimation>

namespace {

using Bar = ZDrovTabBar2024;
using Private = ZDrovTabBar2024Private;

constexpr int PauseMs = 200;
constexpr int DropMs = 200;
constexpr int TearOffDistance = 50;
constexpr int TouchTearOffDistance = 60;

} // namespace

ZDrovTabBarGeneralDragSupport::ZDrovTabBarGeneralDragSupport(ZDrovTabBar2024Private *bar)
    : d(bar)
    , m_scheduler(new ZDrovTaskScheduler(this))
{
    connect(bar->q, &Bar::tabRemoved, this, [this](const ZDrovTab *tab) {
        if (tab == m_info.tab || (m_lifted && tab == m_lifted->tab.data()))
            cancel();
    });
    // A blocked window gets no more mouse events.
    if (drovApp) {
        connect(drovApp, &ZDrovApplication::modalChanged, this, [this](bool modal) {
            if (modal)
                cancel();
        });
    }
}

ZDrovTabBarGeneralDragSupport::~ZDrovTabBarGeneralDragSupport() = default;

bool ZDrovTabBarGeneralDragSupport::isDragDistanceReached(const QPoint &position) const
{
    return !m_info.dragPos.isNull()
           && (position - m_info.dragPos).manhattanLength() > QApplication::startDragDistance();
}

void ZDrovTabBarGeneralDragSupport::dragBegin(const QPoint &position)
{
    if (!d || !m_info.tab || m_info.state != Bar::DragNone || m_info.layout == Bar::NoLayout || m_info.index < 0)
        return;
    // The previous drop may still be under way.
    endDrag();

    m_info.dragPos = position;
    m_info.state = Bar::DragStarted;
    ensurePseudoTab();
    updatePseudoTab(m_info.tab);
    lift(m_info.tab);
    emit d->q->tabAboutToBeMoved(m_info.tab);
    m_pseudoTab->raise();
    m_pseudoTab->show();
}

void ZDrovTabBarGeneralDragSupport::ensurePseudoTab()
{
    if (m_pseudoTab)
        return;
    ZPerfScope perf("ZDrovTabBarGeneralDragSupport::ensurePseudoTab");
    m_pseudoTab = std::make_unique<DragPicture>();
    m_dropAnimation = new QPropertyAnimation(m_pseudoTab.get(), "geometry", m_pseudoTab.get());
    m_dropAnimation->setDuration(DropMs);
    connect(m_dropAnimation, &QAbstractAnimation::finished, this, &ZDrovTabBarGeneralDragSupport::endDrag);
}

void ZDrovTabBarGeneralDragSupport::updatePseudoTab(ZDrovTab *tab)
{
    m_pseudoTab->copy(tab);
}

void ZDrovTabBarGeneralDragSupport::lift(ZDrovTab *tab)
{
    m_lifted = {tab, tab->isAllowContextMenu(), d->q->indexOf(tab),
                connect(tab, &QObject::destroyed, this, &ZDrovTabBarGeneralDragSupport::cancel)};
    tab->hideContent();
    tab->setDrawEnable(false);
    tab->setDraggingState(true);
    tab->setAllowContextMenu(false);
}

void ZDrovTabBarGeneralDragSupport::dragMove(const QPoint &position)
{
    if (!d || !m_info.tab || m_info.dragPos.isNull() || m_info.state == Bar::DragNone)
        return;
    const bool moved = std::exchange(m_info.dragPos, position) != position;
    if (m_info.state == Bar::DragStarted) {
        if (moved)
            m_info.state = Bar::Dragging;
        return;
    }

    if (isTornOff() && tearOff()) {
        dragEnd(position);
        return;
    }
    // Not by the last step alone: a busy program gets many steps as one, and the drag's first two move nothing.
    m_pseudoTab->move(position - m_info.hotSpot);
    scheduleMoveWidget();
}

bool ZDrovTabBarGeneralDragSupport::isTornOff() const
{
    if (drovApp && drovApp->isDocumentIndividualWinMode())
        return false;
    const bool byTouch = dozovov::isTouchSupportEnabled()
                         && ZLiteGestureSupport::currentInputMode(m_info.tab) == ZLiteGestureSupport::TouchInput;
    const QPoint apart = m_pseudoTab->pos() - globalRect(m_info.tab).topLeft();
    return qAbs(d->isHorizontal() ? apart.y() : apart.x())
           >= ZLiteStyle::scaled(byTouch ? TouchTearOffDistance : TearOffDistance);
}

bool ZDrovTabBarGeneralDragSupport::tearOff()
{
    d->suppressedAnimations |= Private::DropAnimation;
    bool busy = false;
    if (drovApp)
        drovApp->getMultiMainWindowStatus(&busy, nullptr);
    return !busy && moveToOtherMainWindow(m_info.tab->subPage());
}

void ZDrovTabBarGeneralDragSupport::scheduleMoveWidget()
{
    m_scheduler->schedule(
        "ZDrovTabBarGeneralDragSupport::scheduleMoveWidget", PauseMs, [this] { moveWidgetToPointer(); },
        ZDrovTaskScheduler::RestartTimer);
}

void ZDrovTabBarGeneralDragSupport::moveWidgetToPointer()
{
    if (!d || !m_info.tab || m_info.state == Bar::DragNone)
        return;
    int candidate = d->dragIndexAt(m_info.dragPos, m_info.tab, m_info.layout, m_info.index);
    // That is a place to insert at, and the tab leaves its own first.
    if (candidate > d->indexInLayout(m_info.tab))
        --candidate;
    const int target = d->dropIndexAt(m_info.dragPos, m_info.layout, candidate);
    if (d->isValidDropIndex(m_info.layout, target))
        d->moveWidget(m_info.tab, target, m_info.layout);
}

void ZDrovTabBarGeneralDragSupport::dragEnd(const QPoint &)
{
    ZDrovTab *tab = m_info.tab;
    const bool dragged = m_info.state != Bar::DragNone;
    forgetPress();
    if (!d || !tab)
        return;

    const bool inMotion = d->runningAnimations & (Private::MoveAnimation | Private::DropAnimation);
    if (!dragged)
        tab->showContent();
    if (dragged && m_lifted && !inMotion && d->mayAnimate(Private::DropAnimation))
        animateDrop();
    else
        endDrag();
}

void ZDrovTabBarGeneralDragSupport::animateDrop()
{
    d->runningAnimations |= Private::DropAnimation;
    m_dropAnimation->setStartValue(m_pseudoTab->geometry());
    m_dropAnimation->setEndValue(globalRect(m_lifted->tab));
    m_dropAnimation->start();
}

void ZDrovTabBarGeneralDragSupport::cancel()
{
    forgetPress();
    endDrag();
}

void ZDrovTabBarGeneralDragSupport::forgetPress()
{
    m_info.tab.clear();
    m_info.dragPos = {};
    m_info.state = Bar::DragNone;
}

void ZDrovTabBarGeneralDragSupport::endDrag()
{
    const std::optional<LiftedTab> lifted = std::exchange(m_lifted, std::nullopt);
    if (!lifted)
        return;
    disconnect(lifted->destroyed);
    m_dropAnimation->stop();
    if (lifted->tab.data() != m_info.tab)
        DROV_LOG_INFO("The dragging tab is not the same as the tabGuard.");

    ZDrovTab *tab = d ? d->tabTable.liveTab(lifted->tab) : nullptr;
    if (tab) {
        tab->setAllowContextMenu(lifted->allowedContextMenu);
        tab->setDraggingState(false);
        tab->setDrawEnable(true);
        tab->showContent();
        tab->repaint();
    }
    m_pseudoTab->hide();
    if (!d)
        return;
    d->suppressedAnimations.setFlag(Private::DropAnimation, false);
    d->runningAnimations.setFlag(Private::DropAnimation, false);
    if (tab)
        reportMove(tab, lifted->globalIndex);
}

// The tab's new index is known once it has stopped sliding.
void ZDrovTabBarGeneralDragSupport::reportMove(ZDrovTab *tab, int fromGlobalIndex)
{
    d->afterMoveCallbacks.append([bar = d->q, tab = QPointer(tab), fromGlobalIndex] {
        if (const int index = bar->indexOf(tab); index >= 0 && index != fromGlobalIndex)
            emit bar->tabMoved(tab);
    });
    if (!(d->runningAnimations & Private::MoveAnimation))
        d->afterMoveCallbacks.runAll();
}
