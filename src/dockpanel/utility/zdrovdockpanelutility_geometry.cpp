/*
 * Gives the main window room when the dock opens and takes the room back when it closes. Opening
 * and closing share one calculation of the dock's width and then part ways for an embedded and a
 * separate dock. Flags remember what opening did to the window, so that closing undoes only that.
 * Saved window states, written as long as the window has its normal size, are used after
 * maximising to work out the size to return to.
 */
#include "zdrovdockpanelutility_p.h"

#include "app/zdrovapplication.h"
#include "dockgeometry.h"
#include "dockpanel/panels/zdrovdockcontainerwidget.h"
#include "dockpanelconfig.h"
#include "dozovov/theme/zlitestyle.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "zdrovdockmainwindow.h"

#include <QGuiApplication>
#include <QScreen>

using namespace DockGeometry;

namespace {

/// Between an embedded dock and the window's edge.
constexpr int EmbeddedMargin = 12;

// The size of such a window says nothing about its normal one, so it is neither saved nor made
// narrower when the dock closes.
bool fillsScreen(const QWidget *window)
{
    return window->isMaximized() || window->isFullScreen();
}

/// Sets a minimum width that the layout may replace later.
void setPassingMinimumWidth(ZDrovMainWindow *window, int width)
{
    // Qt marks a minimum set by hand as explicit, so the mark can only be cleared after the width
    // has been set.
    window->setMinimumWidth(width);
    window->clearExplicitMinSizeFlag(Qt::Horizontal);
}

} // namespace

void ZDrovDockPanelUtility::saveDockContainerStates()
{
    const ZDrovMainWindow *window = d->relativeDrovMainWindow();
    if (!window || d->hostMaximized || fillsScreen(window))
        return;
    // The restore reads currentWindowState and so must run before it is overwritten below. The
    // flag is cleared first because the restore may resize the window, which can lead back to this
    // method.
    if (std::exchange(d->restorePending, false))
        d->onHostWindowRestoreFromMaximized();
    d->previousWindowState = d->currentWindowState;
    d->currentWindowState.windowSize = window->size();
    d->currentWindowState.dockVisible = isDockContainerVisible();
}

bool ZDrovDockPanelUtility::visibilityAdjustingSizeFlag() const
{
    return d->visibilityAdjustingSize;
}

int ZDrovDockPanelUtilityPrivate::containerWidth() const
{
    if (!dockContainer)
        return defaultDockPanelMinWidth();
    // A container that has not been shown yet has no laid-out width, so its size hint stands in.
    return dockContainer->hasShownOnce() ? dockContainer->width() : dockContainer->sizeHint().width();
}

int ZDrovDockPanelUtilityPrivate::separatorWidth() const
{
    // A style may answer with a negative extent, which would make the dock's area too narrow.
    return qMax(relativeDrovMainWindow()->style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent), 0);
}

void ZDrovDockPanelUtilityPrivate::adjustDockContainerMainWindowSize(bool show, int dockWidth)
{
    if (!drovApp || !relativeDrovMainWindow())
        return;
    const zuiutil::FlagTrigger adjusting(visibilityAdjustingSize);
    // Showing a dock of 320 with a separator of 4 gives 324. On hiding, or with a dockWidth of 0,
    // the container's own width is used instead of 320. The embedded dock adds its scaled margin,
    // which makes 336 at a scale of 1.
    const int areaWidth = (show && dockWidth > 0 ? dockWidth : containerWidth()) + separatorWidth();
    if (isDockContainerEmbedMode())
        adjustEmbedded(show, areaWidth + ZLiteStyle::scaled(EmbeddedMargin));
    else
        adjustSeparate(show, areaWidth);
}

void ZDrovDockPanelUtilityPrivate::adjustEmbedded(bool show, int areaWidth)
{
    ZDrovMainWindow *window = relativeDrovMainWindow();
    const QRect initial = window->geometry();
    const Qt::LayoutDirection direction = QGuiApplication::layoutDirection();
    if (show) {
        const QRect target = widenedOnScreen(initial, areaWidth, window->screen()->geometry(), direction);
        if (target != initial) {
            // Only a real gain in width is noted. If the window was merely moved to fit, closing
            // the dock must not make it narrower.
            windowWidenedForDock = target.width() > initial.width();
            window->setGeometry(target);
        }
    } else if (!fillsScreen(window) && std::exchange(windowWidenedForDock, false)) {
        // Reached only by a window of normal size. For one that fills the screen the flag is not
        // read, and so stays set for a later closing.
        const QRect target = grown(initial, -areaWidth, direction);
        // Qt does not let a window go below its minimum, so that is lowered first. With a target
        // of 900 and an inner hint of 800 it becomes 800; with a hint of 950 it becomes 900, never
        // more than the target.
        if (window->minimumWidth() > target.width()) {
            const int needed = dockMainWindow ? dockMainWindow->minimumSizeHint().width() : target.width();
            setPassingMinimumWidth(window, qMin(target.width(), needed));
        }
        window->setGeometry(target);
    }
}

void ZDrovDockPanelUtilityPrivate::adjustSeparate(bool show, int areaWidth)
{
    ZDrovMainWindow *window = relativeDrovMainWindow();
    // Leaves before minWidthRaised is touched, so the raised minimum stays on record for a later
    // closing.
    if (!show && fillsScreen(window))
        return;
    const QRect initial = window->geometry();
    const QRect screen = window->screen()->geometry();
    const Qt::LayoutDirection direction = QGuiApplication::layoutDirection();
    const int minimum = window->minimumWidth();

    // True only for the first opening since the last closing, so repeated calls for showing do not
    // raise the minimum again and again.
    const bool raiseMinimum = show && !std::exchange(minWidthRaised, true);
    // The raised minimum is not the window's explicit one, and a relayout of the window may have replaced it by the
    // dock's closing: then there is nothing left to take off, and the next opening raises it again.
    if (!show && std::exchange(minWidthRaised, false) && minimum <= initial.width() && minimum > areaWidth)
        setPassingMinimumWidth(window, minimum - areaWidth);

    QRect target =
        show ? widenedOnScreen(initial, areaWidth, screen, direction) : grown(initial, -areaWidth, direction);
    // On a screen of 1920, a window of 1700 and an area of 324 would need 2024, so the dock has to
    // be fitted in. On closing, the condition holds only for a window that is wider than its
    // screen, and that one keeps its geometry.
    const int widthWithDock = show ? initial.width() + areaWidth : initial.width();
    if (!fillsScreen(window) && screen.width() < widthWithDock)
        target = show ? withDockOnScreen(initial, screen, direction) : initial;
    if (!target.isValid() || target == initial)
        return;

    QWidget *pages = window->centralArea();
    if (!pages) {
        window->setGeometry(target);
        return;
    }
    // The room is for the dock: the pages must not take it in between.
    const int pagesMaximum = pages->maximumWidth();
    // The limit is in force only while the geometry is set, and the old maximum is put back right
    // after.
    pages->setMaximumWidth(pages->width());
    window->setGeometry(target);
    pages->setMaximumWidth(pagesMaximum);
    // Comes last, because raising the minimum above the present width would resize the window by
    // itself. A minimum of 800 becomes 1124 for an area of 324, and closing takes the 324 off
    // again.
    if (raiseMinimum)
        setPassingMinimumWidth(window, minimum + areaWidth);
}

void ZDrovDockPanelUtilityPrivate::setGeometryWithinWorkArea(QRect target)
{
    ZDrovMainWindow *window = relativeDrovMainWindow();
    if (q->isDockContainerVisible())
        target = fittedToWorkArea(target, window->screen()->availableGeometry());
    // A change of place alone is done as a move, and an unchanged geometry sets off nothing.
    if (target.size() != window->size())
        window->setGeometry(target);
    else if (target != window->geometry())
        window->move(target.topLeft());
}

void ZDrovDockPanelUtilityPrivate::onMainCentralAeraMinimumSizeChanged(qint64, int minWidth, int)
{
    const ZDrovMainWindow *window = relativeDrovMainWindow();
    if (!window || !dockMainWindow)
        return;
    // An area of 324 and pages that need 900 in an inner window of 1100 lack 124, and the window
    // grows by that. With zero or less nothing happens; the window is never made narrower here.
    const int extra = q->getDockContainerAreaWidth() + minWidth - dockMainWindow->width();
    if (extra > 0)
        setGeometryWithinWorkArea(grown(window->geometry(), extra, QGuiApplication::layoutDirection()));
}

void ZDrovDockPanelUtilityPrivate::onHostWindowStateChanged(Qt::WindowStates oldStates, Qt::WindowStates newStates)
{
    updateHiddenByHost(newStates);
    hostMaximized = newStates.testFlag(Qt::WindowMaximized);
    // The exclusive or keeps the flags that have changed. Only a change of the maximised flag goes
    // on, and only when neither state is full screen; hostMaximized is updated above in any case.
    if (!((oldStates ^ newStates) & Qt::WindowMaximized) || ((oldStates | newStates) & Qt::WindowFullScreen))
        return;

    // The window manager's resize may come before or after the change of state that it belongs to.
    const ZDrovMainWindow *window = relativeDrovMainWindow();
    const bool hasMaximizedSize = window->size() == window->screen()->availableSize();
    restorePending = false;
    if (newStates & Qt::WindowMaximized) {
        // The resize came first and may have been saved as if it were a normal size. The previous
        // state then holds the real one.
        if (hasMaximizedSize)
            currentWindowState = previousWindowState;
        // Set after the copy above, which would otherwise overwrite it.
        currentWindowState.dockWidth = dockContainer ? dockContainer->width() : 0;
    } else if (hasMaximizedSize) {
        // The normal size has not arrived yet, so the next saveDockContainerStates() of the normal
        // window does the restoring.
        restorePending = true;
    } else {
        onHostWindowRestoreFromMaximized();
    }
}

void ZDrovDockPanelUtilityPrivate::onHostWindowRestoreFromMaximized()
{
    const ZDrovMainWindow *window = relativeDrovMainWindow();
    if (!window)
        return;
    const WindowDockState &saved = currentWindowState;
    const bool visible = q->isDockContainerVisible();
    QRect target = window->geometry();

    QSize size;
    // The dock was opened or closed while the window was maximised. A saved width of 1200 without
    // the dock becomes 1524 when an area of 324 is now showing.
    if (visible != saved.dockVisible) {
        const int areaWidth = containerWidth() + separatorWidth();
        size = saved.windowSize + QSize(visible ? areaWidth : -areaWidth, 0);
    } else if (visible && saved.dockWidth >= 1 && dockContainer->width() != saved.dockWidth) {
        // The dock stayed open but has another width: from 320 to 360, the window gets 40 more.
        size = target.size() + QSize(dockContainer->width() - saved.dockWidth, 0);
    }
    // The size is still invalid when neither case applied, and the window then keeps its own.
    // Where the limits conflict, the maximum wins because it is applied last.
    if (size.isValid())
        target.setSize(size.expandedTo(window->minimumSize()).boundedTo(window->maximumSize()));
    setGeometryWithinWorkArea(target);
}

void ZDrovDockPanelUtilityPrivate::forceUpdateCentralAreaLayout()
{
    const ZDrovMainWindow *window = relativeDrovMainWindow();
    if (!window)
        return;
    // The call is queued and the pages may be gone by the time it runs, hence the guarded pointer.
    const auto nudge = [pages = QPointer<QWidget>(window->centralArea())] {
        const QSize size = pages ? pages->size() : QSize();
        if (size.isValid() && size.width() > 1) {
            // Resizing to the same size does nothing in Qt, so the width goes down by one pixel
            // and back to make the pages lay themselves out again.
            pages->resize(size - QSize(1, 0));
            pages->resize(size);
        }
    };
    QMetaObject::invokeMethod(this, nudge, Qt::QueuedConnection);
}
