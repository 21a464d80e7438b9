/*
 * Keeps the stack of main windows, whose first entry is the current window, and creates, reorders
 * and removes its entries. New windows join at the back, and bringFrontMainWindow() or
 * sentBackMainWindow() then changes the order and announces a new current window. The entries are
 * guarded pointers that turn null when a window is destroyed without removeMainWindow(), so the
 * code either filters them or clears them from the front. The remaining methods answer questions
 * about the current window and page, or pass repaint and focus requests on to the windows.
 */
#include "app/zdrovapplication_p.h"

#include "app/boot/zdrovsysinfo.h"
#include "dozovov/theme/zlitestyle.h"
#include "mainwindow/window/zdrovaero.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/model/zdrovpage.h"
#include "pages/model/zdrovstartpageproxysubpage.h"
#include "pages/model/zdrovsubpages.h"
#include "resourcemanagement/host/zdrovrodiwidgetmgr.h"

#include <QScreen>

namespace {

constexpr QPoint CascadeOffset(48, 18);

// With an unscaled offset, a window at (100, 100) puts the next one at (148, 118). On a primary
// screen 1920 wide, a window at x = 1900 would lead to 1948, so the new one starts at (0, 0)
// instead.
void cascade(ZDrovMainWindow *window, const QRect &previous)
{
    const QPoint position = previous.topLeft() + ZLiteStyle::dpiScaledPoint(CascadeOffset);
    const QSize screen = QGuiApplication::primaryScreen()->size();
    window->move(position.x() > screen.width() || position.y() > screen.height() ? QPoint() : position);
    window->resize(previous.size());
}

bool hasOfdDocument(const ZDrovMainWindow *window)
{
    const ZDrovCentralArea *area = window->centralArea();
    const ZDrovPage *page = area ? area->pageByType(ZDrovPluginWidget::pageOfd) : nullptr;
    return page && page->subPages() && page->subPages()->count() > 0;
}

} // namespace

// The list is a copy in stack order, front first, without the entries of destroyed windows.
// Callers may change the stack while they walk it, but the pointers are plain ones and do not
// notice a window being deleted.
QList<ZDrovMainWindow *> ZDrovApplication::mainWindows() const
{
    QList<ZDrovMainWindow *> windows;
    for (const auto &window : qAsConst(d->mainWindowStack)) {
        if (window)
            windows.append(window);
    }
    return windows;
}

QList<ZDrovMainWindow *> ZDrovApplication::drovMainWindows() const
{
    return mainWindows();
}

ZDrovMainWindow *ZDrovApplication::currentDrovMainWindow() const
{
    // Null for an empty stack, and also while the front entry belongs to a destroyed window, even
    // if live windows follow it.
    return d->mainWindowStack.value(0);
}

ZDrovMainWindow *ZDrovApplication::currentOpeningMultiDrovMainWindow() const
{
    for (ZDrovMainWindow *window : mainWindows()) {
        if (window->property("OpeningMultiMainWindow").toBool())
            return window;
    }
    return nullptr;
}

ZDrovMainWindow *ZDrovApplication::getOfdDrovMainWindow() const
{
    for (ZDrovMainWindow *window : mainWindows()) {
        if (hasOfdDocument(window))
            return window;
    }
    return nullptr;
}

// The search begins with the object itself and climbs its parents. Null in gives null out, so the
// result of a failed lookup can be passed in directly.
ZDrovMainWindow *ZDrovApplication::findRelativeDrovMainWindow(const QObject *object)
{
    for (; object; object = object->parent()) {
        if (const auto *window = qobject_cast<const ZDrovMainWindow *>(object))
            return const_cast<ZDrovMainWindow *>(window);
    }
    return nullptr;
}

// The window joins the back of the stack and is current only if the stack was empty.
// createDrovMainWindow() therefore brings it to the front itself.
ZDrovMainWindow *ZDrovApplication::newDrovMainWindow()
{
    auto *window = new ZDrovMainWindow;
    addDrovMainWindow(window);
    return window;
}

ZDrovMainWindow *ZDrovApplication::newDrovMainWindowStandAlone()
{
    auto *window = new ZDrovMainWindow(nullptr, ZDrovHeaderBarBase::StandaloneHeaderBar);
    addDrovMainWindow(window);
    return window;
}

void ZDrovApplication::createDrovMainWindow()
{
    // Asked first, since the new window is the current one of a stack that was empty. A front entry whose window has
    // gone leaves nothing to cascade from.
    const QPointer<ZDrovMainWindow> previous = currentDrovMainWindow();

    ZDrovMainWindow *window = newDrovMainWindow();
    const ZDrovCentralArea *area = window->centralArea();
    if (ZDrovSubPage *startTab = area ? area->startPageProxySubPage() : nullptr)
        startTab->activate({}, true);
    if (isDrovShelllessMode())
        window->ensureClientPage(applicationName());
    window->presetWindowEffects();
    bringFrontMainWindow(window);

    // The normal geometry is used so that a maximized predecessor passes on its unmaximized place
    // and size.
    if (previous)
        cascade(window, previous->normalGeometry());
    else
        window->restoreWindowRect(false, true);
    window->showToFront(true, true, false);
}

void ZDrovApplication::addDrovMainWindow(ZDrovMainWindow *window)
{
    d->mainWindowStack.append(window);
    connect(window, &ZDrovMainWindow::aboutQueryClose, d.get(), &ZDrovApplicationPrivate::on_mainWindowAboutQueryClose);
    connect(window, &ZDrovMainWindow::aboutToClose, d.get(), &ZDrovApplicationPrivate::on_mainWindowAboutToClose);
    // Queued, so the slot runs from the event loop and not in the middle of the window's first
    // show.
    connect(window, &ZDrovMainWindow::mainWindowFirstShown, d.get(), &ZDrovApplicationPrivate::on_mainWindowFirstShown,
            Qt::QueuedConnection);
    // Sent last, so that listeners already find the window in the stack.
    emit mainWindowAdded(window);
}

void ZDrovApplication::removeMainWindow(ZDrovMainWindow *window)
{
    if (d->mainWindowStack.isEmpty())
        return;
    if (d->aero)
        d->aero->removeStandaloneWindow(window);
    // Listeners of this signal still find the window in the stack; those of mainWindowRemoved() no
    // longer do. The signal for the last window follows only when the stack is empty after the
    // clean-up.
    emit mainWindowAboutRemove(window);
    d->mainWindowStack.removeOne(window);
    // The entry of a window that was destroyed unannounced must not keep a process without windows running.
    d->keepMainWindowStackTopVaild();
    emit mainWindowRemoved();
    if (d->mainWindowStack.isEmpty())
        emit lastMainWindowClosed();
    if (d->modalMainWindow == window)
        d->modalMainWindow.clear();
}

// With the stack A, B, C, bringing C to the front gives C, A, B. Dead front entries go first, so
// that the comparison is made with a live current window.
void ZDrovApplication::bringFrontMainWindow(ZDrovMainWindow *window)
{
    d->keepMainWindowStackTopVaild();
    if (!window || window == currentDrovMainWindow())
        return;
    d->mainWindowStack.removeOne(window);
    d->mainWindowStack.prepend(window);
    emit currentMainWindowChanged(window);
}

void ZDrovApplication::sentBackMainWindow(ZDrovMainWindow *window)
{
    if (!window || (!d->mainWindowStack.isEmpty() && d->mainWindowStack.last() == window))
        return;
    // Noted before the reordering, because only the departure of the current window changes which
    // one is current. A, B, C with A sent back becomes B, C, A and announces B, while sending B
    // back announces nothing.
    const bool wasCurrent = window == currentDrovMainWindow();
    d->mainWindowStack.removeOne(window);
    d->mainWindowStack.append(window);
    if (wasCurrent && window != currentDrovMainWindow())
        emit currentMainWindowChanged(currentDrovMainWindow());
}

// Only the front is cleared. Null entries behind a live window remain, which is why mainWindows()
// filters them as well.
void ZDrovApplicationPrivate::keepMainWindowStackTopVaild()
{
    while (!mainWindowStack.isEmpty() && !mainWindowStack.first())
        mainWindowStack.removeFirst();
}

void ZDrovApplicationPrivate::on_mainWindowAboutQueryClose()
{
    // sender() is set only while a signal is being delivered. On a direct call it is null, which
    // isOnlyMainWindow() answers with false.
    if (isOnlyMainWindow(qobject_cast<const ZDrovMainWindow *>(sender())))
        emit q->lastMainWindowAboutQueryClose();
}

void ZDrovApplicationPrivate::on_mainWindowAboutToClose()
{
    if (isOnlyMainWindow(qobject_cast<const ZDrovMainWindow *>(sender())))
        emit q->lastMainWindowAboutToClose();
}

// The first window's first show is announced by the window itself, through firstMainwindowShown, and a further
// window's first show asks nothing of the application.
void ZDrovApplicationPrivate::on_mainWindowFirstShown() {}

// Counted over the live windows: the entry of a window destroyed unannounced does not make the last one a second.
bool ZDrovApplicationPrivate::isOnlyMainWindow(const ZDrovMainWindow *window) const
{
    const QList<ZDrovMainWindow *> windows = q->mainWindows();
    return windows.size() == 1 && windows.first() == window;
}

void ZDrovApplication::updateDrovMainWindows(bool alsoCentralArea)
{
    for (ZDrovMainWindow *window : mainWindows()) {
        if (!window->isVisible())
            continue;
        // Sending the event directly makes the window carry out its pending repaints at once,
        // whereas update() only schedules another one.
        QEvent request(QEvent::UpdateRequest);
        sendEvent(window, &request);
        window->update();
        if (alsoCentralArea && window->centralArea())
            window->centralArea()->update();
    }
}

bool ZDrovApplication::canActivatePage(ZDrovMainWindow *window, int pageType) const
{
    // The manager can refuse, but its consent does not settle the matter: the editing states are
    // still checked outside shell-less mode.
    if (window && d->rodiWidgetMgr && !d->rodiWidgetMgr->canActivatePage(window, pageType))
        return false;
    if (isDrovShelllessMode())
        return true;
    const QList<int> editing = d->editingStates.keys(true);
    // True if nobody is editing, or if the asked type is the only one that is. With type 1
    // editing, type 1 gives 1 == 1 and may be activated, type 2 gives 0 == 1 and may not. With
    // types 1 and 3 editing, neither may.
    return editing.count(pageType) == editing.size();
}

bool ZDrovApplication::isCurrentPageTypeActivate(int pageType) const
{
    const ZDrovPage *page = d->currentPage();
    return page && page->type() == pageType;
}

bool ZDrovApplication::isSwitchFrom(int pageType) const
{
    return isCurrentPageTypeActivate(pageType);
}

void ZDrovApplication::focusInCurrentPage()
{
    if (ZDrovMainWindow *window = currentDrovMainWindow())
        window->focusInCurrentPage();
}

// The argument has no influence. Without a current window the result is null, and the dialog gets
// no parent.
QWidget *ZDrovApplication::_getDialogParent(bool) const
{
    return currentDrovMainWindow();
}

// The rectangle comes back unchanged if there is nothing to calculate with or the calculation
// gives no valid one. In those cases lowerDpi is not written, so the caller has to initialize it.
QRect ZDrovApplication::dpiAwareAutoSpeculatedRect(const QRect &rect, QWidget *widget, bool *lowerDpi) const
{
    const ZDrovMainWindow *owner = findRelativeDrovMainWindow(widget);
    // The current window stands in for a widget outside any main window; the last argument of the
    // calculation tells the two cases apart.
    const ZDrovMainWindow *reference = owner ? owner : currentDrovMainWindow();
    if (!d->sysInfo || !reference || rect.isEmpty())
        return rect;
    const QRect speculated = d->sysInfo->screenDpiAwareAutoCalcRect(rect, reference->geometry(), owner != nullptr);
    if (!speculated.isValid())
        return rect;
    if (lowerDpi) {
        // The screen is looked up by the original position, not the calculated one. With a primary
        // screen at 144 dpi, a position on a secondary one at 96 gives true; the primary screen
        // itself or an index below 0 gives false.
        const int screen = d->sysInfo->screenDpiAwareIndexForPos(rect.topLeft());
        *lowerDpi = screen >= 0 && !d->sysInfo->screenPrimary(screen)
                    && d->sysInfo->screenPrimaryDpi() > d->sysInfo->screenDpi(screen);
    }
    return speculated;
}

// Blocks are counted, so they can nest: after two calls, two releases are needed before
// isMainWindowActiveBlock() is false again.
void ZDrovApplication::addMainWindowActiveBlock()
{
    ++d->activeBlockCount;
}

void ZDrovApplication::releaseMainWindowActiveBlock()
{
    --d->activeBlockCount;
}

bool ZDrovApplication::isMainWindowActiveBlock() const
{
    return d->activeBlockCount != 0;
}
