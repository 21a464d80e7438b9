/*
 * Tells the client about activation, focus, sub-windows, moving and closing, and carries out the
 * focus navigation that the client asks for in return. Activation, focus and navigation into the
 * client are held back while its process is suspended or a modal dialog holds the window. The
 * first two may also wait for the accessibility bus, and then check everything again, since the
 * client or the window may have changed by that time. handleFocusMessage() serves the other
 * direction, for nativeEvent() and event() alike, and leads to the tabs or the header bar of the
 * main window.
 */
#include "app/zdrovapplication.h"
#include "containermessages.h"
#include "diagnostics/trace/zperfscope.h"
#include "docpages/page/zdrovardopage.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "dozovov/accessibility/zaccessiblewidget.h"
#include "dozovov/core/inputaids.h"
#include "dozovov/input/ztabfocuschain.h"
#include "dozovov/theme/zlitestyle.h"
#include "mainwindow/commands/zdrovfocusnavigation.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/accessibilitybus.h"
#include "os/x11/windowmessages.h"
#include "pages/model/zdrovsubpages.h"
#include "resourcemanagement/host/zdrovservicescobclient.h"
#include "resourcemanagement/process/zdrovclientprocessproxy.h"
#include "util/settings/log.h"
#include "util/system/shellmessages.h"
#include "util/widgets/accessibility/zaccessiblefactory.h"
#include "util/widgets/remindertip.h"
#include "zdrovwindowcontainerwidget.h"

#include <QAccessible>

using namespace ContainerMessages;

namespace {

constexpr char ClientActiveMark[] = "DrovanePageSendMsgClientActive";

// Splits a 64-bit id over the two message arguments, high half first: 4294967298 goes out as 1 and
// 2. A low half above 2147483647 travels as a negative number, which the receiver has to read as
// unsigned.
void notifyAboutSubWindow(WId target, quint32 message, qint64 id)
{
    SendNotifyMessageWithLog(target, message, quint32(quint64(id) >> 32), qint32(id));
}

// Looks at direct children only, so a navigation object deeper in the window is not found. No
// window gives null, which spares callers a test of their own.
ZDrovFocusNavigation *focusNavigationOf(const ZDrovMainWindow *window)
{
    return window ? window->findChild<ZDrovFocusNavigation *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

// Lets onClientFocusNavigate() reject a request that names a window no document page of this area
// hosts.
bool hostsWindow(const ZDrovCentralArea *area, qint64 wid)
{
    const QList<ZDrovPage *> pages = area->pages();
    return std::any_of(pages.begin(), pages.end(), [wid](ZDrovPage *page) {
        const auto *documentPage = qobject_cast<ZDrovArdoPage *>(page);
        return documentPage && documentPage->isHostedWindow(wid);
    });
}

} // namespace

void ZDrovWindowContainerWidget::setClientActive(unsigned int active, long value, bool wait)
{
    ZPerfScope perf("ZDrovWindowContainerWidget::setClientActive");
    log(QString("setClientActive %1 %2").arg(active).arg(value));
    // m_activating turns away calls that come in while an earlier one is still sending, as can
    // happen when a waiting send lets other events through.
    if (!messageTarget() || m_activating || !m_parentBuilt)
        return;
    log(QString("setClientActive real %1 %2").arg(active).arg(value));
    m_activating = true;

    ZDrovClientProcessProxy *proxy = m_page->getClientProcessProxy();
    // Done before the client's state is looked at, so the process is marked as foreground even if
    // no activation goes out below.
    if (proxy && active)
        proxy->setForeground(true);
    // A later change of the window's state overtakes an activation that has not yet gone to the client.
    const quint64 turn = ++m_activationTurn;
    // An activated client takes the keyboard, and announces its text as it does, on a connection of its own to the
    // accessibility bus: the window's activation, which the toolkit reports as this event ends, reaches the bus first.
    if (active && !isClientSuspended() && !keyboardStaysWithDialog() && QAccessible::isActive()) {
        os::afterAccessibilityReports(this, [this, turn, active, value, wait] {
            // What held when the wait began may hold no longer: the window may have been replaced
            // or detached, the process suspended, or a dialog opened.
            if (turn != m_activationTurn || !messageTarget() || !m_parentBuilt || m_activating || isClientSuspended()
                || keyboardStaysWithDialog())
                return;
            // Set again for the length of this send, since the call that queued it has already
            // cleared the flag.
            m_activating = true;
            // The container may be deleted while the send waits for its answer; its members must
            // not be touched after that.
            const QPointer<QObject> alive(this);
            // An activation of the window itself has been heard; a page activated again in a window that stays active,
            // as by a click on its tab, gives the keys back to a text that a screen reader heard last.
            const bool textHeardLast = !wait && ZAccessibleFactory::spokenTurn() == m_spokenTurnAtHandOver;
            // If the count has not moved since the last hand-over, nothing else has been heard and
            // the text needs no full activation. The field starts at the largest quint64, so the
            // first hand-over goes out as an ordinary activation.
            const quint32 state = textHeardLast ? WindowMessage::HostActiveTextHeardLast : active;
            // Must follow the comparison above, which needs the count of the previous hand-over.
            m_spokenTurnAtHandOver = ZAccessibleFactory::nextSpokenTurn();
            if (wait)
                SendMessageTimeoutWithRetry(messageTarget(), WindowMessage::HostActivated, state, qint32(value));
            else
                SendNotifyMessageWithLog(messageTarget(), WindowMessage::HostActivated, state, qint32(value));
            if (alive)
                m_activating = false;
        });
    } else if (!isClientSuspended() && !(active && keyboardStaysWithDialog())) {
        // Reached by deactivations, which go out at once even behind a dialog, and by activations
        // when no accessibility client is listening.
        const QPointer<QObject> alive(this);
        perfMarkBegin(ClientActiveMark);
        if (wait)
            SendMessageTimeoutWithRetry(messageTarget(), WindowMessage::HostActivated, active, qint32(value));
        else
            SendNotifyMessageWithLog(messageTarget(), WindowMessage::HostActivated, active, qint32(value));
        perfMarkEnd(ClientActiveMark);
        if (!alive)
            return;
    }
    // A client that was suspended has missed earlier geometry messages. This is sent even if a
    // dialog has kept the activation itself back.
    if (!isClientSuspended() && active)
        updateClientGeometry(false);
    m_activating = false;
}

void ZDrovWindowContainerWidget::sendClientShowActive(bool flag)
{
    perfMarkBegin(ClientActiveMark);
    SendMessageTimeoutWithRetry(messageTarget(), WindowMessage::ShowActive, flag);
}

void ZDrovWindowContainerWidget::setClientFocus(bool focus)
{
    if (!messageTarget() || !m_parentBuilt)
        return;
    log(QString("setClientFocus %1").arg(int(focus)));
    // The document announces its text as it takes the keyboard, on a connection of its own to the accessibility bus:
    // the window's activation and focus, which this process has just reported, reach the bus first, so that a screen
    // reader hears the text last. Keys typed meanwhile go on through the window's focus proxy.
    if (std::exchange(m_focusHandOverWaits, true))
        return;
    os::afterAccessibilityReports(this, [this] {
        // Cleared before the tests, so that a hand-over they refuse does not block the next one.
        // Calls made during the wait have been folded into this one: three requests in a row send
        // a single SetFocus.
        m_focusHandOverWaits = false;
        if (messageTarget() && m_parentBuilt && !isClientSuspended() && !keyboardStaysWithDialog()) {
            // Noted for setClientActive(), which compares the count with this to tell whether
            // anything was heard since.
            m_spokenTurnAtHandOver = ZAccessibleFactory::nextSpokenTurn();
            SendMessageTimeoutWithRetry(messageTarget(), WindowMessage::SetFocus);
        }
    });
}

void ZDrovWindowContainerWidget::setClientOperable(bool operable)
{
    if (!messageTarget())
        return;
    log(QString("setClientOperable %1").arg(int(operable)));
    postShellMessage(messageTarget(), WindowMessage::SetOperable, operable);
}

void ZDrovWindowContainerWidget::setClientSubWindowActive(qint64 id)
{
    if (!messageTarget())
        return;
    // Ends a navigation still running in the tabs or the header bar, before the document is
    // activated.
    if (dozovov::isAccessibilityKeyboardEnabled())
        onClientCloseFocusNavigate();
    log(QString("setClientSubWindowActive %1").arg(id));
    notifyAboutSubWindow(messageTarget(), WindowMessage::ActivateSubWindow, id);
}

void ZDrovWindowContainerWidget::setClientSubWindowExtcmd(qint64 id, const QString &command)
{
    constexpr quint32 SubWindowCommandTag = 425;
    if (!messageTarget())
        return;
    log(QString("WM_DROV_HOST_SUBWIN_EXTCMD %1").arg(id));
    // The command goes as UTF-8 with its terminating zero counted in the data: "ab" makes three
    // bytes.
    os::sendCopyData(messageTarget(), SubWindowCommandTag, command.toUtf8() + '\0');
}

void ZDrovWindowContainerWidget::notifyClientMove()
{
    if (!messageTarget())
        return;
    log("WM_DROV_HOST_MOVE");
    postShellMessage(messageTarget(), WindowMessage::HostMoved);
}

void ZDrovWindowContainerWidget::notifyClientSubWindowBreakIO(qint64 id)
{
    if (messageTarget())
        notifyAboutSubWindow(messageTarget(), WindowMessage::BreakSubWindowIO, id);
}

void ZDrovWindowContainerWidget::notifyClientCancelOpenIO()
{
    if (messageTarget())
        SendNotifyMessageWithLog(messageTarget(), WindowMessage::CancelOpenIO);
}

void ZDrovWindowContainerWidget::notifyClientWithDpiValue()
{
    // Goes through the service channel, not as a window message, so nothing is sent while that
    // channel is missing.
    if (const auto client = serviceClient())
        client->containerPageDpiValueSetup(messageTarget(), ZLiteStyle::dpi(), {this});
}

bool ZDrovWindowContainerWidget::setQueryArdoSubpageClose()
{
    qint32 answer = 0;
    // The client's answer reaches only the log. An answer of 0 and a failed delivery both leave
    // dwResult at 0, and result tells them apart.
    const bool delivered = SendMessageTimeoutWithRetry(messageTarget(), WindowMessage::QueryClose, 0, 0, &answer);
    log(QString("ZDrovWindowContainerWidget::setQueryArdoSubpageClose result=%1, dwResult=%2")
            .arg(int(delivered))
            .arg(quint32(answer)));
    return delivered;
}

void ZDrovWindowContainerWidget::beginDragOutApiEventSuppress()
{
    // No count is kept of nested calls: each begin and each end is sent as it comes.
    if (messageTarget())
        SendNotifyMessageWithLog(messageTarget(), WindowMessage::BeginSuppressApiEvents);
}

void ZDrovWindowContainerWidget::endDragOutApiEventSuppress()
{
    if (messageTarget())
        SendNotifyMessageWithLog(messageTarget(), WindowMessage::EndSuppressApiEvents);
}

void ZDrovWindowContainerWidget::notifyClientFocusNavigate(int keyType)
{
    sendFocusNavigation(QString("notifyClientFocusNavigate(keyType: %1)").arg(keyType), WindowMessage::FocusNavigate,
                        keyType);
}

void ZDrovWindowContainerWidget::notifyClientAboutDrovCloseFocusNav()
{
    sendFocusNavigation("notifyClientAboutDrovCloseFocusNav", WindowMessage::AboutToCloseFocusNavigate);
}

void ZDrovWindowContainerWidget::notifyClientCloseFocusNavigate()
{
    sendFocusNavigation("notifyClientCloseFocusNavigate", WindowMessage::CloseFocusNavigate);
}

// The common path of the three navigation notices, which does nothing unless keyboard
// accessibility is on. Notices that end a navigation take nothing from a dialog, so only
// FocusNavigate is subject to that test.
void ZDrovWindowContainerWidget::sendFocusNavigation(const QString &logLine, quint32 message, quint32 wParam)
{
    if (!messageTarget() || !dozovov::isAccessibilityKeyboardEnabled())
        return;
    log(logLine);
    // Navigating into the client hands it the keyboard.
    if (message == WindowMessage::FocusNavigate && keyboardStaysWithDialog())
        return;
    // The proxy is tested as well, because isClientSuspended() answers false for a page without
    // one.
    if (!m_page->getClientProcessProxy() || isClientSuspended())
        return;
    // Navigating in counts as a hand-over of the keys, just as in setClientActive() and
    // setClientFocus().
    if (message == WindowMessage::FocusNavigate)
        m_spokenTurnAtHandOver = ZAccessibleFactory::nextSpokenTurn();
    SendMessageTimeoutWithRetry(messageTarget(), message, wParam);
}

// fromEvent changes only what is written to the log. Messages outside the switch are ignored,
// which nativeEvent() relies on when it passes on whatever it receives.
void ZDrovWindowContainerWidget::handleFocusMessage(quint32 message, quint32 wParam, qint64 lParam, bool fromEvent)
{
    const auto logArrival = [fromEvent](const char *messageName, const char *eventName) {
        writeLogInfo(fromEvent ? eventName : messageName,
                     fromEvent ? "ZDrovWindowContainerWidget::event" : "ZDrovWindowContainerWidget::nativeEvent");
    };
    switch (message) {
    case WindowMessage::ClientFocusNavigate:
        logArrival("WM_DROV_CLIENT_NOTIFY_FOCUS_NAVIGATE", "ZDrovEvent::ZDrovClientNotifyFocusNavigate");
        // The two arguments change places: the window's id comes in lParam and the key in wParam.
        onClientFocusNavigate(lParam, int(wParam));
        break;
    case WindowMessage::ClientCloseFocusNavigate:
        logArrival("WM_DROV_CLIENT_NOTIFY_CLOSE_FOCUS_NAVIGATE", "ZDrovEvent::ZDrovClientNotifyCloseFocusNavigate");
        onClientCloseFocusNavigate();
        break;
    case WindowMessage::ClientFocusNavigateState:
        logArrival("WM_DROV_CLIENT_FOCUS_NAVIGATE_STATE", "ZDrovEvent::ZDrovClientFocusNavigateState");
        if (ZDrovFocusNavigation *navigation = focusNavigationOf(mainWindow()))
            navigation->setFocusNavigateState(wParam != 0);
        break;
    }
}

void ZDrovWindowContainerWidget::onClientFocusNavigate(qint64 wid, int keyType)
{
    if (!drovApp || !dozovov::isAccessibilityKeyboardEnabled())
        return;
    ZDrovMainWindow *window = mainWindow();
    ZDrovFocusNavigation *navigation = focusNavigationOf(window);
    // Without a window there is no navigation either, so the first test also guards the uses of
    // window after it.
    if (!navigation || !window->centralArea() || !hostsWindow(window->centralArea(), wid))
        return;
    // A reminder that shows is the next region; the document has the keys again once it goes.
    const bool byRegion =
        keyType == ZTabFocusChain::NavKeyNextRegion || keyType == ZTabFocusChain::NavKeyPreviousRegion;
    if (byRegion && ZReminderTip::enterShown(window))
        return;

    navigation->setFocusNavigateEnabled(true);
    navigation->setFocusNavigateState(false);
    // The window has to be active and hold the input focus before one of its controls can receive
    // keys.
    window->activateWindow();
    window->takeInputFocus();
    // The window holds the keys only on their way to the control below, which a screen reader is to hear of alone.
    accSetFocusUnspoken(window, Qt::OtherFocusReason);
    switch (keyType) {
    case ZTabFocusChain::NavKeyUp:
    case ZTabFocusChain::NavKeyDown:
    case ZTabFocusChain::NavKeyNextRegion:
    case ZTabFocusChain::NavKeyPreviousRegion:
        // A window of one page has no tabs: the keys go to the first of its buttons, not to nothing.
        if (window->tabBar())
            navigation->focusCurrentTab();
        else
            navigation->focusHeaderBarEdge(true);
        break;
    case ZTabFocusChain::NavKeyTab:
    case ZTabFocusChain::NavKeyBacktab:
        // Tab enters the header bar at its first button, Backtab at the other end.
        navigation->focusHeaderBarEdge(keyType == ZTabFocusChain::NavKeyTab);
        break;
    }
}

// Serves both the client's own request and setClientSubWindowActive().
void ZDrovWindowContainerWidget::onClientCloseFocusNavigate()
{
    if (ZDrovFocusNavigation *navigation = focusNavigationOf(mainWindow()))
        navigation->closeFocusNavigate();
}

// Each container hears this signal from the process host and searches the page of its own type in
// its own main window. The path must match exactly, including case, and a container that finds no
// such document does nothing.
void ZDrovWindowContainerWidget::onActivateSubWindowByDocumentFullName(const QString &fullName)
{
    const ZDrovMainWindow *window = mainWindow();
    ZDrovCentralArea *area = window ? window->centralArea() : nullptr;
    const ZDrovPage *page = area ? area->pageByType(m_widgetType) : nullptr;
    if (!page || !page->subPages())
        return;
    for (const auto &subPage : page->subPages()->subPageList()) {
        auto *document = qobject_cast<ZDrovArdoSubPage *>(subPage);
        if (document && document->getDocPath() == fullName) {
            // The page is brought to the front first, so that the document is activated on the
            // page that is showing.
            area->setCurrentPage(document->page());
            document->activate({}, true);
            return;
        }
    }
}
