// How the client window follows the shell: its activation, focus, place and permission to take input.
#include "zdrovardopage_p.h"

#include "app/zdrovapplication.h"
#include "docpages/container/zdrovwindowcontainerwidget.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "dozovov/input/ztabfocuschain.h"
#include "loadingpage/failure/zdrovcrashwidgetbase.h"
#include "loadingpage/failurepages.h"
#include "mainwindow/commands/zdrovshortcut.h"
#include "mainwindow/commands/zdrovshortcuts.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/x11/windows.h"
#include "pages/model/zdrovsubpages.h"
#include "resourcemanagement/host/zdrovrodiwidgetmgr.h"
#include "resourcemanagement/host/zdrovservicescobclient.h"
#include "resourcemanagement/process/zdrovclientprocessproxy.h"

#include <QApplication>

namespace {

void setShortcutsEnabled(const ZDrovMainWindow *window, bool enabled)
{
    const ZDrovShortcuts *shortcuts = window ? window->shortcuts() : nullptr;
    for (int index = 0; shortcuts && index < shortcuts->count(); ++index)
        shortcuts->shortcutAt(index)->setEnabled(enabled);
}

} // namespace

bool ZDrovArdoPage::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::PolishRequest:
        d->updateClientGeometry();
        break;
    case QEvent::Show:
    case QEvent::Hide:
        // The client shares the window then, and has shortcuts of its own for the same keys.
        if (drovApp && drovApp->isDrovShelllessMode())
            setShortcutsEnabled(d->mainWindow(), event->type() == QEvent::Hide);
        break;
    default:
        break;
    }
    return ZDrovPage::event(event);
}

bool ZDrovArdoPagePrivate::isClientShown() const
{
    return container && !q->isLoading() && currentWidgetType == ZDrovArdoPage::ClientWindow;
}

void ZDrovArdoPagePrivate::updateClientGeometry()
{
    if (isClientShown())
        container->updateClientGeometry(false);
}

void ZDrovArdoPage::pageActivated(uint state, long otherWindow, bool flag)
{
    const ZDrovMainWindow *window = d->mainWindow();
    if (window && window->isActiveWindow())
        setClientActive(state, otherWindow, flag);
}

void ZDrovArdoPage::pageDeactivated(uint state, long otherWindow, bool flag)
{
    setClientActive(state, otherWindow, flag);
}

void ZDrovArdoPage::setClientActive(uint state, long otherWindow, bool flag)
{
    const ZDrovMainWindow *window = d->mainWindow();
    if (window && window->isVisible() && d->isClientShown())
        d->container->setClientActive(state, otherWindow, flag);
}

void ZDrovArdoPage::notifyFocusIn()
{
    // Without the document on show, the page keeps the keyboard as other pages do, where none of its own widgets has
    // it, such as a failure page's focused button. The page of a document that has ended or gone is no control that a
    // screen reader could name: its first control takes the keys, as when that page first took the document's place.
    const ZDrovMainWindow *window = d->mainWindow();
    if (window && window->isVisible() && d->isClientShown()) {
        d->container->setClientFocus(true);
        return;
    }
    const auto onControl = [this](const QWidget *focused) { return focused != this && isAncestorOf(focused); };
    if ((d->currentWidgetType == CrashWidget || d->currentWidgetType == NotFoundWidget)
        && !onControl(QApplication::focusWidget()))
        notifyClientFocusNavigate(ZTabFocusChain::NavKeyTab);
    // A window that is not active yet keeps the control for when it is.
    if (!isAncestorOf(QApplication::focusWidget()) && !onControl(QWidget::window()->focusWidget()))
        ZDrovPage::notifyFocusIn();
}

// The window that notifyFocusIn() would hand the keyboard to.
WId ZDrovArdoPage::keyboardWindow() const
{
    const ZDrovMainWindow *window = d->mainWindow();
    return window && window->isVisible() && d->isClientShown() ? d->container->keyboardWindow() : 0;
}

// While the client's process starts and attaches its window, and while it opens the document that the tab shows. A
// download before that is not waited for: keys typed then go to the shell, whose shortcuts close the tab.
bool ZDrovArdoPage::awaitsKeyboardWindow() const
{
    const ZDrovMainWindow *window = d->mainWindow();
    const ZDrovClientProcessProxy *process = getClientProcessProxy();
    const bool processUp = process
                           && (process->status() == ZDrovClientProcessProxy::StatusStarting
                               || process->status() == ZDrovClientProcessProxy::StatusRunning);
    const bool failed = d->currentWidgetType == CrashWidget || d->currentWidgetType == NotFoundWidget;
    if (!window || !window->isVisible() || !d->container || !processUp || failed || keyboardWindow())
        return false;
    const auto *opening = subPages() ? qobject_cast<const ZDrovArdoSubPage *>(subPages()->currentSubPage()) : nullptr;
    return isLoading() || (opening && opening->isLoading());
}

// The page's documents share their process's window: the keys are for the one that the tab shows.
const QObject *ZDrovArdoPage::keyboardDocument() const
{
    if (const ZDrovSubPage *shown = subPages() ? subPages()->currentSubPage() : nullptr)
        return shown;
    return this;
}

void ZDrovArdoPage::notifyHostMove()
{
    const ZDrovMainWindow *window = drovApp->isDrovShelllessMode() ? d->mainWindow() : nullptr;
    if (!window || !os::isWindowMinimized(window->internalWinId()))
        d->container->notifyClientMove();
}

void ZDrovArdoPage::notifyClientFocusNavigate(int direction)
{
    switch (d->currentWidgetType) {
    case ClientWindow:
        d->container->notifyClientFocusNavigate(direction);
        break;
    case CrashWidget:
        if (d->crashAdapter)
            failurePages()->focusFailurePage(d->crashAdapter, direction);
        else if (d->crashWidget)
            d->crashWidget->setNavigationFocus(direction);
        break;
    case NotFoundWidget:
        for (QWidget *page : {d->notFoundAdapter, d->notFoundWidget}) {
            if (page)
                failurePages()->focusFailurePage(page, direction);
        }
        break;
    default:
        break;
    }
}

void ZDrovArdoPage::notifyClientAboutDrovCloseFocusNav()
{
    d->container->notifyClientAboutDrovCloseFocusNav();
}

void ZDrovArdoPage::notifyClientCloseFocusNavigate()
{
    d->container->notifyClientCloseFocusNavigate();
}

void ZDrovArdoPage::requestFullExpose()
{
    if (d->isClientShown())
        d->container->requestFullExpose();
}

void ZDrovArdoPage::stopFullExpose()
{
    if (d->isClientShown())
        d->container->stopFullExpose();
}

void ZDrovArdoPage::moveTo(ZDrovMainWindow *target, int index)
{
    if (!drovApp || (isLoading() && !drovApp->isDocumentIndividualWinMode()))
        return;
    if (!containedWindow()) {
        ZDrovPage::moveTo(target, index);
        return;
    }
    showWidget(BlankWidget);
    d->container->moveTo(target, index);
    showWidget(ClientWindow);
}

void ZDrovArdoPage::readyForShow()
{
    clientFor(m_type)->readyForShow(qint64(containedWindow()), {this, {}, {}, "ZDrovArdoPage::readyForShow"});
}

void ZDrovArdoPage::setClientSubWindowActive(qint64 subWid)
{
    if (d->container)
        d->container->setClientSubWindowActive(subWid);
    showWidget(ClientWindow);
}

void ZDrovArdoPage::setClinetSubWindowExtcmd(qint64 subWid, const QString &command)
{
    if (d->container)
        d->container->setClientSubWindowExtcmd(subWid, command);
}

void ZDrovArdoPage::notifyClientSubWindowBreakIO(qint64 subWid)
{
    if (d->container)
        d->container->notifyClientSubWindowBreakIO(subWid);
}

ZDrovMultiControlBool::ControlType ZDrovArdoPage::getControlType(const QString &name)
{
    static const QHash<QString, ZDrovMultiControlBool::ControlType> types = [] {
        QHash<QString, ZDrovMultiControlBool::ControlType> registered;
        for (const char *control : {ZDrovArdoPagePrivate::clientShownControl, ZDrovArdoPagePrivate::unFakeHideControl})
            registered.insert(control, ZDrovMultiControlBool::registerControlType("clientOperable"));
        return registered;
    }();
    return types.value(name, ZDrovMultiControlBool::DefaultControl);
}

void ZDrovArdoPage::markClientShownOprState(bool shown)
{
    d->clientOperable.setValue(getControlType(ZDrovArdoPagePrivate::clientShownControl), shown);
}

void ZDrovArdoPagePrivate::setMultiClientOperable(const char *control, bool operable)
{
    clientOperable.setValue(ZDrovArdoPage::getControlType(control), operable);
    if (clientOperable.isTrue() == operable)
        q->setClientOperable(operable);
}

void ZDrovArdoPage::setClientOperable(bool operable)
{
    if (!containedWindow() || isLoading())
        return;
    d->container->setClientOperable(operable);
    ZDrovMainWindow *window = d->mainWindow();
    if (ZDrovRodiWidgetMgr *childWindows = window ? drovApp->getRodiWidgetMgr() : nullptr)
        childWindows->setMainWindowTypeOperable(window, m_type, operable);
}

void ZDrovArdoPagePrivate::on_mainWindowFakeHideChanged(bool fakeHidden)
{
    setMultiClientOperable(unFakeHideControl, !fakeHidden);
}
