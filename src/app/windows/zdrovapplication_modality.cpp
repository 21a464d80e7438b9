#include "app/zdrovapplication_p.h"

#include "app/boot/zdrovsysinfo.h"
#include "dozovov/app/zapplicationevents.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/x11/windowlock.h"
#include "os/x11/windows.h"
#include "pages/model/zdrovpage.h"
#include "resourcemanagement/host/zdrovrodiwidgetmgr.h"

#include <QDialog>
#include <QWindow>
#include <private/qguiapplication_p.h>
#include <qpa/qwindowsysteminterface.h>

namespace {

constexpr char ModalProxyProperty[] = "isModalProxyWidget";
constexpr char LockCountProperty[] = "EnabledCount";

/// In shell-less mode these applications share the process, where their dialogs are modal by themselves.
bool sharesProcessWhenShellless(int pageType)
{
    return pageType == ZDrovPluginWidget::pageArdo || pageType == ZDrovPluginWidget::pageCalq
           || pageType == ZDrovPluginWidget::pageSlyd || pageType == ZDrovPluginWidget::pageMarrel;
}

QWidget *createModalProxy()
{
    // It is never shown, and so never gets the focus. Refusing it outright would make the toolkit warn at each attempt.
    auto *proxy = new QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowTransparentForInput);
    proxy->setProperty(ModalProxyProperty, true);
    proxy->setAttribute(Qt::WA_TranslucentBackground);
    proxy->winId();
    proxy->setGeometry(0, 0, 0, 0);
    proxy->windowHandle()->setModality(Qt::ApplicationModal);
    // The toolkit passes the focus of a blocked window on to its blocker, and warns when that declines. This one is
    // never mapped, so it cannot get the focus either way.
    proxy->windowHandle()->setFlag(Qt::WindowDoesNotAcceptFocus, false);
    return proxy;
}

// The keyboard comes back from another process's dialog before the news that the dialog has gone, and the toolkit does
// not activate a window that is blocked. The window is activated at once, before it hands the keyboard on to its
// document: a screen reader would otherwise hear of the document's text first and of the window's activation after it.
void catchUpWithActivation()
{
    const QWidget *holder = QWidget::find(os::topLevelWindow(os::focusWindow()));
    if (holder && !holder->isActiveWindow() && !QGuiApplication::modalWindow())
        QWindowSystemInterface::handleWindowActivated<QWindowSystemInterface::SynchronousDelivery>(
            holder->windowHandle(), Qt::ActiveWindowFocusReason);
}

/// False also for a dialog that the desktop shows in the toolkit's place.
bool isRealModalWidget(const QWidget *widget)
{
    return widget && !widget->property(ModalProxyProperty).toBool()
           && !(qobject_cast<const QDialog *>(widget) && widget->testAttribute(Qt::WA_DontShowOnScreen));
}

/// Of the native windows of this process that hold the widget, the outermost.
os::WindowId outermostWindow(const QWidget *widget)
{
    const QWindow *window = widget->windowHandle();
    while (window && window->parent() && window->parent()->type() != Qt::ForeignWindow)
        window = window->parent();
    return window ? window->winId() : widget->internalWinId();
}

} // namespace

QList<QWindow *> ZDrovApplication::getDrovModalStack() const
{
    return QGuiApplicationPrivate::instance()->modalWindowList;
}

bool ZDrovApplication::getModal() const
{
    return !getDrovModalStack().isEmpty();
}

int ZDrovApplication::getModalLevel() const
{
    return d->modalLevel;
}

ZDrovMainWindow *ZDrovApplication::modalMainWindow() const
{
    return d->modalMainWindow;
}

qint64 ZDrovApplication::modalDocumentDialog() const
{
    for (auto dialog = d->modalDialogs.crbegin(); dialog != d->modalDialogs.crend(); ++dialog) {
        if (os::isWindowVisible(os::WindowId(*dialog)))
            return *dialog;
    }
    return 0;
}

void ZDrovApplication::setModal(int pageType, bool modal, bool focusAfter, qint64 winId)
{
    if (isDrovShelllessMode() && sharesProcessWhenShellless(pageType))
        return;
    if (modal && winId)
        d->modalDialogs.append(winId);
    else if (winId)
        d->modalDialogs.removeOne(winId);
    const int step = modal ? 1 : -1;
    d->modalLevel = qMax(0, d->modalLevel + step);
    d->pageModalCounts[pageType] = qMax(0, d->pageModalCounts.value(pageType) + step);
    if (modal && !d->modalProxy)
        d->enterModal(winId);
    else if (d->modalLevel == 0)
        d->leaveModal(focusAfter, winId);
}

void ZDrovApplicationPrivate::enterModal(qint64 winId)
{
    modalProxy = createModalProxy();
    modalMainWindow = q->currentDrovMainWindow();
    QGuiApplicationPrivate::showModalWindow(modalProxy->windowHandle());
    emit q->modalChanged(true);
    if (rodiWidgetMgr && !rodiWidgetMgr->isCurrentFollower(winId))
        sysInfo->checkWindowVisibilityFlag(winId, "Modal");
}

void ZDrovApplicationPrivate::leaveModal(bool focusAfter, qint64 winId)
{
    sysInfo->stopCheckWindowVisibilityFlag(winId);
    modalDialogs.clear();
    if (const QPointer<QWidget> proxy = std::exchange(modalProxy, nullptr)) {
        modalMainWindow.clear();
        QGuiApplicationPrivate::hideModalWindow(proxy->windowHandle());
        proxy->deleteLater();
        catchUpWithActivation();
    }
    if (focusAfter)
        q->focusInCurrentPage();
    emit q->modalChanged(false);
}

bool ZDrovApplication::hasPageModal(int pageType) const
{
    return ZDrovPage::isDocumentPage(ZDrovPluginWidget::WidgetType(pageType)) && d->pageModalCounts.value(pageType) > 0;
}

void ZDrovApplication::removePageModal(int pageType)
{
    if (!hasPageModal(pageType))
        return;
    // All of the type's requests become one, which is then closed.
    d->modalLevel += 1 - std::exchange(d->pageModalCounts[pageType], 1);
    setModal(pageType, false, true, 0);
}

void ZDrovApplication::enterAppProxyModal()
{
    if (isDrovShelllessMode())
        d->modalMainWindow = currentDrovMainWindow();
}

void ZDrovApplication::leaveAppProxyModal()
{
    if (isDrovShelllessMode())
        d->modalMainWindow.clear();
}

void ZDrovApplicationPrivate::onModalBegin(const QModalEvent *event)
{
    const QWindow *window = event->widgetWindow();
    const QWidget *widget = window && window->handle() ? QWidget::find(window->winId()) : nullptr;
    if (sysInfo && isRealModalWidget(widget))
        sysInfo->checkWindowVisibilityFlag(widget->internalWinId(), "ModalInDrovane");
    setMainWindowUpdateEnable(true);
}

// A window that has suspended its repainting must paint behind a dialog. The suspension is given back only to those
// from which it was taken: a window made during the modal state would otherwise stay frozen.
void ZDrovApplicationPrivate::setMainWindowUpdateEnable(bool enable)
{
    if (enable) {
        windowsReleasedForModal.clear();
        for (const QPointer<ZDrovMainWindow> &window : qAsConst(mainWindowStack))
            windowsReleasedForModal.append(window.data());
    }
    const auto released = enable ? windowsReleasedForModal : std::exchange(windowsReleasedForModal, {});
    // A closed window has left the stack, and ends the modal state of its dialogs while it is being destroyed.
    for (const QPointer<ZDrovMainWindow> &window : QList(mainWindowStack)) {
        if (!window || !released.contains(static_cast<QObject *>(window.data())))
            continue;
        if (enable)
            window->releaseDisableUpdate();
        else
            window->addDisableUpdate();
    }
}

void ZDrovApplication::updateWindowBlockState(bool block)
{
    const QWidgetList all = topLevelWidgets();
    for (const QPointer<QWidget> &widget : QVector<QPointer<QWidget>>(all.begin(), all.end())) {
        if (!widget || widget->windowType() == Qt::Tool)
            continue;
        if (block)
            d->lockWindow(widget);
        else
            d->unlockWindow(widget);
    }
}

bool ZDrovApplication::isWindowEnabled(const QWidget *widget) const
{
    const WId window = widget ? widget->effectiveWinId() : 0;
    return !window || os::isWindowEnabled(window);
}

bool ZDrovApplicationPrivate::lockWindow(QWidget *widget)
{
    if (!widget || !widget->internalWinId())
        return false;
    const int locks = widget->property(LockCountProperty).toInt();
    if (locks == 0) {
        // A window that somebody else has disabled is left to them.
        const os::WindowId window = outermostWindow(widget);
        if ((lockedWindows.contains(window) || !os::isWindowLocked(window)) && ++lockedWindows[window] == 1)
            os::setWindowEnabled(window, false);
    }
    widget->setProperty(LockCountProperty, locks + 1);
    return true;
}

bool ZDrovApplicationPrivate::unlockWindow(QWidget *widget)
{
    if (!widget || !widget->internalWinId())
        return false;
    // A widget made while the others were locked has no lock to give up.
    const int locks = widget->property(LockCountProperty).toInt();
    widget->setProperty(LockCountProperty, qMax(0, locks - 1));
    const os::WindowId window = outermostWindow(widget);
    if (locks != 1 || !lockedWindows.contains(window) || --lockedWindows[window] > 0)
        return true;

    lockedWindows.remove(window);
    os::setWindowEnabled(window, true);
    ZDrovMainWindow *current = q->currentDrovMainWindow();
    const QWidget *active = QApplication::activeWindow();
    if (widget == current && active && active->windowType() == Qt::Window)
        current->localActivate();
    return true;
}
