#include "mainwindow/zdrovmainwindow_p.h"

#include "app/zdrovapplication.h"
#include "diagnostics/stats/zdrovappinfocollectmgr.h"
#include "diagnostics/trace/ztrace.h"
#include "dockpanel/utility/zdrovdockpanelutility.h"
#include "dozovov/app/izappidlesvr.h"
#include "dozovov/input/ztabfocushostchain.h"
#include "dozovov/theme/gaussianblur.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"
#include "mainwindow/commands/zdrovfocusnavigation.h"
#include "mainwindow/taskbar/zdrovtaskbarregister.h"
#include "pages/close/closeevents.h"
#include "pages/close/zdrovdocloseloghelper.h"
#include "pages/model/zdrovpage.h"
#include "update/frontend/zdrovardoupdateproxy.h"
#include "zdrovaerolayerpainter.h"
#include "zdrovcentralarea.h"
#include "zrt/zcmc.h"

#include <QApplication>
#include <QKeyEvent>
#include <QStyleOption>

namespace {

/// How far the header bar may lie above the work area before the window is pulled back.
constexpr int TopEdgeTolerance = 10;

void noteCurrentPageType(ZDrovMainWindow *window)
{
    if (drovApp && drovApp->getAppInfoCollectMgr())
        drovApp->getAppInfoCollectMgr()->updateCurrentPageType(window);
}

} // namespace

bool ZDrovMainWindow::event(QEvent *event)
{
    // The window gets events while it builds itself, and a handler may run a loop in which it is deleted.
    if (!d || !d->coreView)
        return ZLiteMainWindow::event(event);
    const QPointer<ZDrovMainWindow> alive(this);

    switch (int(event->type())) {
    case QEvent::WindowActivate:
        noteCurrentPageType(this);
        d->onActivated(false);
        if (alive)
            d->keepKeyboardOffControls();
        break;
    case QEvent::WindowDeactivate:
        noteCurrentPageType(this);
        d->onDeactivated();
        break;
    case QEvent::KeyRelease:
        d->onKeyReleased(static_cast<QKeyEvent *>(event));
        break;
    case QEvent::NonClientAreaMouseButtonPress:
        setDragSubPage(nullptr);
        break;
    case QEvent::Close:
        ZDrovDoCloseLogHelper::beforeCloseEvent(this, event);
        break;
    case QEvent::WindowStateChange:
        d->onWindowStateChanged(static_cast<QWindowStateChangeEvent *>(event)->oldState());
        break;
    case ZIdleEvent::EventType:
        d->subPageDragged = false;
        if (hasFirstShown())
            d->_ensureContentTransitionListeners();
        break;
    case DoCloseEvent: {
        const ZTraceContextScope context(traceContextOf(event));
        ZDrovDoCloseLogHelper::beforeDoCloseEvent(this, event);
        d->doCloseEvent(event);
        break;
    }
    default:
        break;
    }
    return !alive || ZLiteMainWindow::event(event);
}

// Tab moves the keys on among the controls of a page of the shell's own, such as the start page's, and they stay
// there; the keys that no control of the page holds go to the tabs.
bool ZDrovMainWindowPrivate::tabReachedPageControl() const
{
    const ZDrovPage *page = centralArea ? centralArea->currentPage() : nullptr;
    const QWidget *focused = QApplication::focusWidget();
    return page && focused && !ZDrovPage::isDocumentPage(page->type()) && page->isAncestorOf(focused)
           && (focused->focusPolicy() & Qt::TabFocus);
}

void ZDrovMainWindowPrivate::onKeyReleased(const QKeyEvent *event)
{
    const bool tabKey = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    if (!tabKey || (event->modifiers() & Qt::ControlModifier) || !focusNavigation
        || focusNavigation->focusNavigateState() || tabReachedPageControl())
        return;
    if (focusNavigation->isFocusNavigateEnabled()) {
        focusHostChain->update(true);
    } else {
        focusNavigation->setFocusNavigateEnabled(true);
        // A page that hands the keys on by itself, as a web page's last control does, has given them to the header's
        // control that follows it, where they stay: moved on to the current tab, they would be heard twice.
        if (!focusNavigation->headerHasFocus())
            focusNavigation->focusCurrentTab();
    }
}

void ZDrovMainWindowPrivate::onWindowStateChanged(Qt::WindowStates oldState)
{
    const Qt::WindowStates state = q->windowState();
    if (state & Qt::WindowMinimized) {
        // The window manager confirms a minimising with a second change, which must not replace the first.
        if (!(oldState & Qt::WindowMinimized)) {
            q->setLastState(StateBeforeMinimized, int(oldState));
            if (taskbarRegister)
                taskbarRegister->onWindowMinimizing();
        }
    } else {
        headerBar->setSingleLine(state.testFlag(Qt::WindowMaximized), false);
        const bool free = !(state & (Qt::WindowMaximized | Qt::WindowFullScreen)) && q->hasFirstShown()
                          && !blockWindowStateChangeNotify && !(startup() && startup()->isEmbedingMode());
        if (free && q->geometry().top() < workArea().top() - ZLiteStyle::dpiScaled(TopEdgeTolerance))
            q->move(workArea().topLeft());
        if (oldState & Qt::WindowMinimized)
            headerBar->update();
    }
    q->presetWindowEffects();
    emit q->mainWindowStateChanged(oldState, state);
}

void ZDrovMainWindowPrivate::onSystemMoving()
{
    bool first = false;
    bool second = false;
    if (ZDrovSubPage *dragged = q->dragSubPage(); dragged && drovApp) {
        drovApp->getMultiMainWindowStatus(&first, &second);
        if (!first && !second)
            q->tryMergeIntoOtherMainWindow(QCursor::pos(), dragged, false);
    }
    emit q->mainWindowMoving(q);
}

// A merge has passed the record on to the window that took the tab.
void ZDrovMainWindowPrivate::onSystemMoveFinished()
{
    for (ZDrovMainWindow *window : drovApp ? drovApp->mainWindows() : QList<ZDrovMainWindow *>())
        window->setDragSubPage(nullptr);
}

void ZDrovMainWindow::showEvent(QShowEvent *event)
{
    setProperty("OpeningMultiMainWindow", false);
    if (!hasFirstShown() && d->isShellless() && zrt::zcmc::support("DrovMappedAttribute"))
        setAttribute(Qt::WA_Mapped);
    if (zrt::zcmc::support("DrovArdoUpdateProxy")) {
        if (ZDrovArdoUpdateProxy *update = ZDrovArdoUpdateProxy::instance())
            update->checkVerion(QString());
    }
    if (std::exchange(d->cloudErrorPending, false))
        d->onStartLumoFailed();
    d->mainWinClosing = false;
    ZLiteMainWindow::showEvent(event);
    d->prepareFirstPaint();
}

void ZDrovMainWindow::paintEvent(QPaintEvent *)
{
    ZDrovAeroLayerPainter painter(this, 1.0);
    d->ensureGaussianBlurEffect();
    if (!d->blurSupport->paint(&painter, rect())) {
        QStyleOption option;
        option.initFrom(this);
        ZDrawHelper::drawBackGround(&painter, rect(), "ZDrovMainWindow", &option);
    }
    if (!hasFirstShown() && isVisible() && d->startup() && d->startup()->isPrestartInUse())
        onMainWinFirstShown();
}

void ZDrovMainWindow::moveEvent(QMoveEvent *event)
{
    ZLiteMainWindow::moveEvent(event);
    if (ZDrovPage *page = d->centralArea->currentPage(); page && !d->applicationQuitting)
        page->notifyHostMove();
    emit mainWindowMoving(this);
}

void ZDrovMainWindow::resizeEvent(QResizeEvent *event)
{
    ZLiteMainWindow::resizeEvent(event);
    if (d->dockPanelUtility)
        d->dockPanelUtility->saveDockContainerStates();
}
