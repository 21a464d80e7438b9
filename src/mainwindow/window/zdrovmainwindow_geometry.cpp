/*
 * Remembers, restores and computes the place of the main window. saveWindowRect() keeps the normal
 * rectangle and the maximised flag in memory and, on request, in the settings, from which
 * initLastSavedWindowRectState() reads them back. restoreWindowRect() turns them into a target and
 * a decision to maximise, which placeRestored() applies. A further window takes its place from one
 * already shown, or from a cascade whose last position is shared through the work area manager.
 * Much of this is measured against workArea(), which follows the screen nearest to the window, so
 * results depend on where the window is at the time.
 */
#include "mainwindow/zdrovmainwindow_p.h"

#include "app/zdrovapplication.h"
#include "backup/zdrovworkareamanagerproxy.h"
#include "diagnostics/trace/zperfscope.h"
#include "diagnostics/trace/ztrace.h"
#include "dockpanel/utility/zdrovdockpanelutility.h"
#include "dozovov/core/edition.h"
#include "dozovov/window/dialogplacement.h"
#include "util/settings/zdrovsettings.h"
#include "util/settings/zdrovutils.h"
#include "windowplacement.h"

#include <QScreen>
#include <QWindow>
#include <private/qwidget_p.h>

#include <limits>

using namespace WindowPlacement;

namespace {

constexpr char SettingsGroup[] = "Application Settings";
constexpr char KeyX[] = "WindowPosX";
constexpr char KeyY[] = "WindowPosY";
constexpr char KeyWidth[] = "WindowWidth";
constexpr char KeyHeight[] = "WindowHeight";
constexpr char KeyMaximized[] = "WindowIsMaximized";

constexpr Qt::WindowStates FillingStates = Qt::WindowMaximized | Qt::WindowFullScreen;

bool isUsable(const QRect &target, const QRect &workArea, const QSize &screen)
{
    // Only the top left corner must lie in the work area; the rest may hang over the edge. With a
    // screen of 1920 by 1080 and a work area of 1920 by 1040, an 800 by 600 target at (1800, 900)
    // passes, but one at (-10, 0) does not.
    return !target.isEmpty() && target.x() <= screen.width() && target.y() <= screen.height()
           && target.width() <= screen.width() && target.height() <= screen.height()
           && workArea.contains(target.topLeft());
}

/// What stands in for a target that cannot be used; invalid when the window is to be maximised instead.
QRect substituteFor(const QSize &size, const QRect &workArea, const QSize &screen)
{
    if (!ZDrovUtils::supportInvaildXYAdjustShowSwitch())
        return {};
    // The whole screen takes over when workArea() has found none.
    return centered(fitSize(size, workArea.size()), workArea.isValid() ? workArea : QRect(QPoint(), screen));
}

// Gives the first match in the application's list, which need not be the nearest window or the
// last one used.
const ZDrovMainWindow *otherShownWindow(const ZDrovMainWindow *window)
{
    for (const ZDrovMainWindow *other : drovApp ? drovApp->mainWindows() : QList<ZDrovMainWindow *>()) {
        if (other != window && !other->isMinimized() && other->isVisible())
            return other;
    }
    return nullptr;
}

} // namespace

// Without a screen the result is an empty rectangle. It contains no point, so isUsable() then
// refuses every target.
QRect ZDrovMainWindowPrivate::workArea() const
{
    const QScreen *screen = dozovov::nearestScreen(q->geometry());
    return screen ? screen->availableGeometry() : QRect();
}

void ZDrovMainWindowPrivate::initLastSavedWindowRectState()
{
    // A marker is needed because 0 and negative numbers are valid positions. If one of the four
    // values is missing, the whole place is ignored and the members keep what they had.
    constexpr int Missing = std::numeric_limits<int>::min();
    ZDrovSettings settings;
    settings.beginGroup(SettingsGroup);
    QVector<int> values;
    for (const char *key : {KeyX, KeyY, KeyWidth, KeyHeight})
        values.append(settings.value(key, Missing).toInt());
    if (values.contains(Missing))
        return;
    lastSavedRect = QRect(values[0], values[1], values[2], values[3]);
    lastSavedMaximized = settings.value(KeyMaximized, false).toBool();
}

void ZDrovMainWindow::saveWindowRect(bool persist)
{
    if (d->embedding || (d->startup() && d->startup()->isSilentMode()))
        return;
    // The normal rectangle is what a maximised window returns to, so its size is not lost. In the
    // normal state the dock's width comes off: a window 1400 wide with a dock of 300 is saved as
    // 1100.
    QRect rect = normalGeometry();
    // The next window starts without the dock.
    if (d->dockPanelUtility && !(windowState() & FillingStates))
        rect.setWidth(rect.width() - d->dockPanelUtility->getDockContainerAreaWidth());
    d->lastSavedRect = rect;
    d->lastSavedMaximized = isMaximized();
    // The copy in memory is already up to date, so restoreWindowRect() sees the new place even
    // when nothing is written.
    if (!persist || !hasFirstShown())
        return;

    // One write: each is a new version of the file, which every other process of the user reads again, and the next
    // start reads a place whole.
    ZDrovSettings settings;
    settings.beginGroup(SettingsGroup);
    settings.setValues({{KeyX, rect.x()},
                        {KeyY, rect.y()},
                        {KeyWidth, rect.width()},
                        {KeyHeight, rect.height()},
                        {KeyMaximized, isMaximized()}});
    // Cleared only after a write; restoreWindowRectFromLastWindow() may then restore this window
    // again.
    d->hasRestoreWindow = false;
}

QRect ZDrovMainWindow::adjustWindowGeometry(const QRect &workArea, const QRect &saved, bool storedMaximized)
{
    // Handing back the whole work area is a signal as well: restoreWindowRect() compares sizes,
    // finds them equal and treats the window as full.
    if (storedMaximized)
        return workArea;
    return centered(fitSize(saved.isValid() ? saved.size() : QSize(), d->workArea().size()), workArea);
}

void ZDrovMainWindow::restoreWindowRect(bool isRestoreFromReg, bool adjustPos)
{
    const auto span = startTraceSpanIfTracing("drov.ZDrovMainWindow.restoreWindowRect");
    traceNumberAttr("isRestoreFromReg", isRestoreFromReg);
    traceNumberAttr("bAdjustPos", adjustPos);
    ZPerfScope perf("ZDrovMainWindow::restoreWindowRect");
    setUpdatesEnabled(false);

    const QScreen *primary = QGuiApplication::primaryScreen();
    const QSize screen = primary ? primary->size() : QSize();
    const QRect area = d->workArea();
    const QRect saved = d->lastSavedRect;
    QRect target = adjustPos ? adjustWindowGeometry(area, saved, d->lastSavedMaximized) : geometry();
    // With adjustPos only a size equal to the work area counts as full. Without it the current
    // geometry is judged more loosely: in an area of 1920 by 1040, a window of 1920 by 900 is full
    // by its width, but one of 1000 by 1040 is not, since the height must exceed the area.
    const bool full = target.size() == area.size()
                      || (!adjustPos && (target.width() >= area.width() || target.height() > area.height()));
    // A full window gets the saved rectangle, so that it has a normal size to return to once it is
    // no longer maximised.
    if (full)
        target = saved;
    // A window launched as a new instance is not maximised for being full; it takes the saved
    // rectangle in its normal state. It can still be maximised below if no valid target remains.
    const bool maximize = full && !(d->startup() && d->startup()->isLaunchedAsNewInstance());
    const bool usable = isUsable(target, area, screen);

    traceNumberAttr("bHadSaved", !saved.isNull());
    traceNumberAttr("bStoreMaximized", d->lastSavedMaximized);
    traceNumberAttr("bMaximized", maximize);
    traceNumberAttr("invalidRect", !usable);
    traceNumberAttr("targetX", target.x());
    traceNumberAttr("targetY", target.y());
    traceNumberAttr("targetW", target.width());
    traceNumberAttr("targetH", target.height());
    traceNumberAttr("windowState", windowState());

    // An empty target has no size to offer, so the saved one is tried. The substitute may be
    // invalid, and the next call then maximises the window.
    if (!usable)
        target = substituteFor(target.isEmpty() ? saved.size() : target.size(), area, screen);
    d->placeRestored(target, maximize || d->autoTest || !target.isValid(), adjustPos);
    d->hasRestoreWindow = true;
    // Painting comes back only if no suspension is outstanding; a plain true would override one
    // made through addDisableUpdate().
    setUpdatesEnabled(d->disableUpdateCount <= 0);
}

void ZDrovMainWindowPrivate::placeRestored(QRect target, bool maximize, bool adjustPos)
{
    if (target.isValid()) {
        ZPerfScope perf("ZDrovMainWindow::restoreWindowRect(ResizeMove)");
        // The window manager ignores a size for a window that it has maximised, and the toolkit would not learn of it.
        if (!maximize || !q->isVisible() || !q->isMaximized()) {
            // Done before the state changes, so that this size becomes the one to return to from
            // the maximised state. Without adjustPos the window keeps its position.
            q->resize(target.size());
            if (adjustPos)
                q->move(target.topLeft());
        }
    }
    if (maximize) {
        headerBar->setSingleLine(true, false);
        q->setWindowState(q->windowState() | Qt::WindowMaximized);
    } else {
        ZPerfScope perf("ZDrovMainWindow::restoreWindowRect(CreateWin)");
        q->presetWindowEffects();
        // Minimised is cleared along with the filling states, so restoring also brings back a
        // minimised window.
        q->setWindowState(q->windowState() & ~(FillingStates | Qt::WindowMinimized));
    }
}

void ZDrovMainWindow::restoreWindowRectFromLastWindow()
{
    d->isRestoredWindowRect = true;
    const ZDrovMainWindow *other = otherShownWindow(this);
    // With no other window shown, the saved place is used, unless this window has been restored
    // already.
    if (!other) {
        if (!d->hasRestoreWindow)
            restoreWindowRect(false, true);
        return;
    }
    // If the other window fills its screen, its normal rectangle is taken over unchanged and the
    // filling state is added afterwards. Otherwise this window is set beside the other one.
    const QRect normal = other->normalGeometry();
    const Qt::WindowStates filling = other->windowState() & FillingStates;
    if (normal.isValid())
        setGeometry(filling ? normal : beside(normal, other->d->workArea()));
    if (filling)
        setWindowState(windowState() | filling);
}

QRect ZDrovMainWindow::getNewWindowGeometry(const QPoint &pos, const QSize &size, bool keepPos)
{
    const bool individual = drovApp && drovApp->isDocumentIndividualWinMode();
    const QSize fitted = fitSize(size, d->workArea().size());
    // The caller's position is used as it stands, but the size is still fitted to the work area.
    if (keepPos)
        return {pos, fitted};
    // The step of the cascade must not take the window's bottom, where its status bar is, off the screen.
    return keptWithin({d->_calculateWindowOffset(pos, individual, size), fitted}, d->workArea());
}

// Moves the cascade on in individual mode: the chosen position is stored in the proxy, so two
// equal calls can give different results.
QPoint ZDrovMainWindowPrivate::_calculateWindowOffset(const QPoint &pos, bool individual, const QSize &size) const
{
    const QRect area = workArea();
    ZDrovWorkAreaManagerProxy *proxy = individual ? ZDrovWorkAreaManagerProxy::instance() : nullptr;
    if (!proxy)
        return keptInSight(cascaded(pos), area);

    // The start for a window that fills the screen or is as large as the work area in either
    // direction, and for a cascade that has run out of room.
    QPoint next = area.topLeft();
    if (!(q->windowState() & FillingStates) && size.width() < area.width() && size.height() < area.height()) {
        if (proxy->hasLastIndividualWinPos() && proxy->lastIndividualWinWorkArea() == area) {
            // QRect's right edge is x + width - 1. In an area 1920 wide, a window 1000 wide still
            // fits at x = 920, with its edge at 1919; at x = 921 it does not, and the cascade goes
            // back to the top left corner.
            const QRect following(cascaded(proxy->lastIndividualWinPos()), size);
            if (following.right() <= area.right() && following.bottom() <= area.bottom())
                next = following.topLeft();
        } else {
            next = centered(size, area).topLeft();
        }
    }
    // The work area is stored with the position; on a different area the next window that is small
    // enough starts from the centre again.
    proxy->setLastIndividualWinPos(next, area);
    return keptInSight(next, area);
}

QRect ZDrovMainWindowPrivate::_calculateAvailRestrictedRect(const QRect &rect) const
{
    // Converts the work area to the window's own coordinates before cutting. For a window at (100,
    // 50) and a work area starting at (0, 0), the limit starts at (-100, -50), so a rectangle from
    // x = -200 and 400 wide is cut to 300.
    return workArea().translated(-q->mapToGlobal(QPoint())) & rect;
}

bool ZDrovMainWindow::hasRestoreWindow() const
{
    return d->hasRestoreWindow;
}

bool ZDrovMainWindow::isRestoredWindowRect() const
{
    return d->isRestoredWindowRect;
}

bool ZDrovMainWindow::forceToMaxWnd() const
{
    return d->forceToMaxWnd;
}

void ZDrovMainWindow::setForceToMaxWnd(bool force)
{
    d->forceToMaxWnd = force;
}

// An unknown key gives an invalid QVariant.
QVariant ZDrovMainWindow::lastState(const QString &key) const
{
    return d->lastStates.value(key);
}

void ZDrovMainWindow::setLastState(const QString &key, const QVariant &value)
{
    // Replaces an earlier value under the same key, which is why onWindowStateChanged() must not
    // store the state before minimising twice.
    d->lastStates.insert(key, value);
}

void ZDrovMainWindow::clearExplicitMinSizeFlag(Qt::Orientations orientations)
{
    // Qt marks here the directions in which a minimum size was set by hand, and a layout leaves
    // those alone. Clearing the bits lets the layout set the minimum again. The extra data exists
    // only once a widget has needed it, hence the test.
    if (const auto &extra = QWidgetPrivate::get(this)->extra)
        extra->explicitMinSize &= ~uint(orientations);
}

void ZDrovMainWindow::onDestopSizeChanged(int)
{
    // A minimised window is left out because placeRestored() would bring it up again.
    if (!isMinimized() && !dozovov::isFoldablePC())
        restoreWindowRect(false, true);
}

void ZDrovMainWindow::adjustAllWindowsToMainWindow()
{
    for (const QWidget *widget : QApplication::topLevelWidgets()) {
        // Hidden widgets, and those without a native window yet, give null and are passed over.
        QWindow *window = widget->isVisible() ? widget->windowHandle() : nullptr;
        if (window && (window->type() == Qt::Dialog || widget->property("IsAdjustWithMainWindow").toBool()))
            d->adjustWindowToMainWindow(window);
    }
}

void ZDrovMainWindowPrivate::adjustWindowToMainWindow(QWindow *window) const
{
    const QRect other = window->geometry();
    // The allowed zone reaches half the other window's width to each side and half its height
    // below, but nothing above. For a main window of 1000 by 800 at (100, 100) and a dialog of 400
    // by 300, it runs from (-100, 100) to (1299, 1049): a dialog at (-50, 150) is left alone, one
    // at (100, 90) is placed again.
    const QRect near = q->geometry() + QMargins(other.width() / 2, 0, other.width() / 2, other.height() / 2);
    // Asking for the same place again lets the window manager apply its constraints.
    if (!near.contains(other))
        window->setGeometry(other);
}
