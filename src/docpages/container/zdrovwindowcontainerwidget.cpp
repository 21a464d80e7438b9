/*
 * Embeds the window of a document's process in a page and keeps it attached, sized and alive while
 * the page moves or goes. load() asks the process for a window, setContainedWindow() takes it and
 * sends AttachToHost, and the client's AttachFinished, as a native message or as an event, leads
 * to finishConnected(), after which geometry may be sent. The window is either an X window or, in
 * direct-call mode, a widget of this process, and m_widgetMode tells how the handle is to be read.
 * Before the container's native window goes, a client window inside it is moved out.
 */
#include "zdrovwindowcontainerwidget.h"

#include "app/zdrovapplication.h"
#include "containermessages.h"
#include "diagnostics/trace/zperfscope.h"
#include "dockpanel/utility/zdrovdockpanelutility.h"
#include "docpages/page/zdrovardopage.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "dozovov/accessibility/zaccessiblewidget.h"
#include "mainwindow/window/zdrovaero.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/x11/embedding.h"
#include "os/x11/windowmessages.h"
#include "os/x11/windows.h"
#include "pages/model/zdrovsubpages.h"
#include "resourcemanagement/host/zdrovprocesshost.h"
#include "resourcemanagement/host/zdrovservicescobclient.h"
#include "resourcemanagement/process/zdrovclientprocessproxy.h"
#include "startup/core/zdrovstartup.h"
#include "style/skin/zdrovskin.h"
#include "util/system/shellmessages.h"
#include "util/widgets/modaldialogover.h"

#include <QPlatformSurfaceEvent>

using namespace ContainerMessages;

namespace {

// event() recognises only the messages listed here, while nativeEvent() hands whatever it does not
// know to handleFocusMessage(). A message added to that switch must be added here too, or its
// event form is ignored.
constexpr quint32 FocusMessages[] = {WindowMessage::ClientFocusNavigate, WindowMessage::ClientCloseFocusNavigate,
                                     WindowMessage::ClientFocusNavigateState};

// The page types whose handle may be a widget's address. setContainedWindow() asks this together
// with direct-call mode before it casts the handle to a pointer.
bool canRunInProcess(ZDrovPluginWidget::WidgetType type)
{
    using W = ZDrovPluginWidget;
    return type == W::pageArdo || type == W::pageCalq || type == W::pageSlyd || type == W::pageMarrel;
}

} // namespace

ZDrovWindowContainerWidget::ZDrovWindowContainerWidget(QWidget *page, ZDrovPluginWidget::WidgetType type)
    : QWidget(page)
    , m_page(static_cast<ZDrovArdoPage *>(page))
    , m_widgetType(type)
{
    setAttribute(Qt::WA_DontCreateNativeAncestors);
    if (!drovApp->isDrovShelllessMode()) {
        ZDrovMainWindow::setCompatibleWindowClassName(this, ZDrovMainWindow::CompatibleFrame);
        setAttribute(Qt::WA_NativeWindow);
    }

    using Self = ZDrovWindowContainerWidget;
    if (const ZDrovSkin *skin = drovApp->drovSkin()) {
        connect(skin, &ZDrovSkin::skinChanged, this, &Self::onSkinChanged);
        connect(skin, &ZDrovSkin::setArdoThemeData, this, &Self::onSetArdoThemeData);
    }
    if (const ZDrovAero *aero = drovApp->aero())
        connect(aero, &ZLiteAero::aeroChanged, this, &Self::onAeroChanged);
    if (const ZDrovProcessHost *host = drovApp->processHost()) {
        connect(host, &ZDrovProcessHost::activateSubWindowByDocumentFullName, this,
                &Self::onActivateSubWindowByDocumentFullName);
    }
    // Connects nothing while the page is in no central area; moveTo() connects again once the page
    // has its new place.
    connectMainWindowSignals();
    resize(page->size());
    // The document's process tells a screen reader of its own control that has the keys; the page and the container
    // that hold the toolkit's focus for it are no controls to name.
    accMarkFocusSpokenElsewhere(this);
    accMarkFocusSpokenElsewhere(page);
}

ZDrovWindowContainerWidget::~ZDrovWindowContainerWidget()
{
    // This cannot be left to event(): by the time the base destructor takes the native window
    // down, the override of this class no longer runs.
    releaseClientWindow();
}

// X would destroy the client's window together with the container's, behind its owner's back.
void ZDrovWindowContainerWidget::releaseClientWindow()
{
    // In widget mode the handle is an address, which X must not be asked about. internalWinId() is
    // used because winId() would create a native window just to find it empty. The parent is
    // compared so that a window the client has already moved elsewhere is left alone.
    if (!m_widgetMode && internalWinId() && os::parentWindow(m_containedWindow) == internalWinId())
        os::reparentWindow(m_containedWindow, 0);
}

WId ZDrovWindowContainerWidget::containedWindow() const
{
    // Once the hosted widget is deleted, m_containedWindow still holds its old address, so the
    // weak pointer decides and 0 is returned.
    return m_widgetMode && !m_containedWidget ? 0 : m_containedWindow;
}

WId ZDrovWindowContainerWidget::keyboardWindow() const
{
    return isAttached() && !isClientSuspended() ? containedWindow() : 0;
}

QWidget *ZDrovWindowContainerWidget::containedWidget() const
{
    return m_containedWidget;
}

WId ZDrovWindowContainerWidget::messageTarget() const
{
    // Taken from the weak pointer, not from m_containedWindow, so that a deleted widget gives 0
    // and not a stale address.
    if (m_widgetMode)
        return WId(m_containedWidget.data());
    // The shell-less transport would take a window's handle for an address.
    return drovApp && drovApp->isDrovShelllessMode() ? 0 : m_containedWindow;
}

std::shared_ptr<ZDrovServicesCobClient> ZDrovWindowContainerWidget::serviceClient() const
{
    if (!messageTarget() || !drovApp || !drovApp->processHost())
        return {};
    return ZDrovProcessHost::getGoodCobClient(m_widgetType);
}

bool ZDrovWindowContainerWidget::isClientSuspended() const
{
    const ZDrovClientProcessProxy *proxy = m_page->getClientProcessProxy();
    // A page without a process proxy counts as not suspended; callers that need a proxy must test
    // for it themselves.
    return proxy && proxy->status() == ZDrovClientProcessProxy::StatusSuspended;
}

ZDrovMainWindow *ZDrovWindowContainerWidget::mainWindow() const
{
    return ZDrovApplication::findRelativeDrovMainWindow(this);
}

void ZDrovWindowContainerWidget::load()
{
    // In-process widgets are covered as well, since their address is kept in the same field.
    if (m_containedWindow)
        return;
    ZPerfScope perf("ZDrovWindowContainerWidget::load");
    log("load");
    perfMarkBegin("DrovanePageMainWindowConnected", ZDrovPage::pageTypeToAppName(m_widgetType));
    if (ZDrovClientProcessProxy *proxy = m_page->getClientProcessProxy())
        proxy->newMainWindow(m_page);
}

void ZDrovWindowContainerWidget::setContainedWindow(WId window, bool activate)
{
    // The same handle again is no new attachment, and no second AttachToHost goes out.
    if (window == m_containedWindow)
        return;
    ZPerfScope perf("ZDrovWindowContainerWidget::setContainedWindow");
    // The client announces the end of its window before it takes the window down, and this container may go first.
    if (!window)
        releaseClientWindow();
    // Set only after the release above, which works on the window hosted until now.
    m_containedWindow = window;
    m_widgetMode = false;
    // The new client has been told nothing yet, so the next showEvent() has no notice to take
    // back.
    m_toldHidden = false;
    m_containedWidget.clear();
    if (!window || !drovApp)
        return;

    if (drovApp->isDirectCallMode() && canRunInProcess(m_widgetType)) {
        m_containedWidget = reinterpret_cast<QWidget *>(window);
        m_widgetMode = true;
    } else {
        // If this process dies with the client's window inside, the X server moves windows of the
        // save set out to a surviving ancestor instead of destroying them with the container.
        os::addToSaveSet(window);
    }
    log("setContainedWindow");
    perfMarkEnd("DrovDrragNewMainWindow_mainwindowndow");

    // The client takes its size from the native window as it attaches, made here for a container that has not been
    // shown yet, which may not have been laid out.
    if (size() != m_page->size())
        resize(m_page->size());
    // winId() creates the native window when there is none yet, where internalWinId() would give 0
    // and leave the client nothing to attach to.
    const WId host = drovApp->isDrovShelllessMode() ? WId(this) : winId();
    SendNotifyMessageWithLog(messageTarget(), WindowMessage::AttachToHost, quint32(host), activatesOnAttach(activate));
    // The DPI is sent whenever the service channel is there; the effects follow only if some are
    // on, and the skin only if the client may not know it.
    notifyClientWithDpiValue();
    if (drovApp->aero() && drovApp->aero()->hasEnabledFeatures())
        onAeroChanged();
    if (clientLacksSkin())
        onSkinChanged();
}

// The first three tests are vetoes, whatever was requested. After them the request counts only in
// shell-less mode or for a page in turbo load. An ordinary page with requested false therefore
// still gives true.
bool ZDrovWindowContainerWidget::activatesOnAttach(bool requested) const
{
    const ZDrovStartup *startup = drovApp->startupInfo();
    if (startup && (startup->getAppMode() & ZDrovStartup::EmbeddingMode))
        return false;
    const ZDrovMainWindow *window = mainWindow();
    // Either a visible main window or the startup's own surface is enough; activation is refused
    // only when both are missing.
    if (!(window && window->isVisible()) && !(startup && startup->hasSurFace()))
        return false;
    if (keyboardStaysWithDialog())
        return false;
    return drovApp->isDrovShelllessMode() || m_page->isFileTurboLoad() ? requested : true;
}

bool ZDrovWindowContainerWidget::keyboardStaysWithDialog() const
{
    return isBehindModalDialog(this);
}

// A process that was started in advance has missed the changes made before it got a page.
bool ZDrovWindowContainerWidget::clientLacksSkin() const
{
    const ZDrovClientProcessProxy *proxy = m_page->getClientProcessProxy();
    const ZDrovSkin *skin = drovApp->drovSkin();
    if (proxy && proxy->prestartType() == ZDrovClientProcessProxy::PreStartByShell && skin && skin->isChanged())
        return true;
    // A skin forced by the command line is not stored, so the client cannot have read it.
    const ZDrovStartup *startup = drovApp->startupInfo();
    return startup && (startup->isIndependentMode() || !startup->getForcedSkinName().isEmpty());
}

void ZDrovWindowContainerWidget::resetContainedWindow()
{
    releaseClientWindow();
    m_containedWindow = 0;
    // From here isAttached() is false, and neither geometry nor activation is sent until
    // finishConnected() runs for the next window.
    m_parentBuilt = false;
    m_activating = false;
    m_widgetMode = false;
    m_toldHidden = false;
}

void ZDrovWindowContainerWidget::finishConnected()
{
    // Must come before updateClientGeometry(), which returns at once for a container that is not
    // attached. The signal goes last, when the client has already been sent its size.
    m_parentBuilt = true;
    log("FINISHBUILDPARENTRELATIONSHIP");
    updateClientGeometry(false);
    emit containedWindowSetParentCompleted();
}

void ZDrovWindowContainerWidget::updateClientGeometry(bool fromDockChange)
{
    // Calls made before the client has attached are dropped; finishConnected() makes up for them.
    if (!isAttached())
        return;
    ZPerfScope perf("ZDrovWindowContainerWidget::updateClientGeometry");
    // The dock panels ask again when their change is over.
    const ZDrovMainWindow *window = mainWindow();
    const ZDrovDockPanelUtility *docks = window ? window->getDockPanelUtility() : nullptr;
    if (docks && docks->isDockVisibilityChanging())
        return;

    // The client follows the container's size, so the container takes the page's size before the
    // message goes out.
    if (size() != m_page->size())
        resize(m_page->size());
    log("updateClientGeometry");
    // The container has its new size even so; only the message is withheld. setClientActive()
    // calls this method again when it activates a client that is running.
    if (isClientSuspended())
        return;
    const WId host = drovApp->isDrovShelllessMode() ? WId(this) : internalWinId();
    SendNotifyMessageWithLog(messageTarget(), WindowMessage::UpdateGeometry, quint32(host), fromDockChange);
}

void ZDrovWindowContainerWidget::moveTo(ZDrovMainWindow *target, int index)
{
    if (!m_containedWindow)
        return;
    ZPerfScope perf("ZDrovWindowContainerWidget::moveTo");
    log("moveTo");
    // The move itself would otherwise reach the slots as page and window changes. The connections
    // are made anew afterwards, because the page then belongs to another area and window.
    disconnectMainWindowSignals();

    // Without a client, the events of the move send nothing.
    const WId window = std::exchange(m_containedWindow, 0);
    const QPointer<QWidget> widget = std::exchange(m_containedWidget, nullptr);
    if (drovApp->isDrovShelllessMode()) {
        if (widget)
            widget->hide();
        // The qualified call runs the base class's move, whatever ZDrovArdoPage overrides.
        m_page->ZDrovPage::moveTo(target, index);
        if (widget)
            widget->show();
    } else {
        // The container's native window may be destroyed and made again as the page changes its
        // top-level window, and the client's window would go with it. With m_containedWindow at 0,
        // releaseClientWindow() would not rescue it during the move. winId() is read only
        // afterwards, for the window that is then current.
        os::reparentWindow(window, 0);
        m_page->ZDrovPage::moveTo(target, index);
        os::reparentWindow(window, winId());
        os::setWindowShown(window, true);
    }
    // Restored before the notices below, which find neither an attached client nor a target
    // without it.
    m_containedWindow = window;
    m_containedWidget = widget;

    connectMainWindowSignals();
    updateClientGeometry(false);
    notifyClientMove();
    if (const auto client = serviceClient())
        client->notifyMainWindowReattachment(m_containedWindow, {this});
}

void ZDrovWindowContainerWidget::showEvent(QShowEvent *event)
{
    // A hidden widget's native window gets its size only now.
    updateClientGeometry(false);
    // The container that waited hidden for its client's window to be seen has nothing to take back.
    if (std::exchange(m_toldHidden, false)) {
        if (const auto client = serviceClient())
            client->containerPageVisibleChanged(messageTarget(), true, {this});
    }
    QWidget::showEvent(event);
}

void ZDrovWindowContainerWidget::hideEvent(QHideEvent *event)
{
    // The flag is set only if there was a client to tell. A container hidden before it has a
    // client leaves it false, and its next showEvent() reports nothing.
    if (const auto client = serviceClient()) {
        client->containerPageVisibleChanged(messageTarget(), false, {this});
        m_toldHidden = true;
    }
    QWidget::hideEvent(event);
}

bool ZDrovWindowContainerWidget::nativeEvent(const QByteArray &eventType, void *message, long *result)
{
    if (const os::WindowMessage *received = os::windowMessage(eventType, message)) {
        // Consumed here; the messages below still go on to the base class.
        if (received->message == WindowMessage::AttachFinished) {
            finishConnected();
            return true;
        }
        // The sub-page's id comes in two halves, the high one in wParam: 1 and 2 give 1 << 32 | 2,
        // which is 4294967298. The low half is made unsigned first, since a negative value would
        // otherwise fill the upper 32 bits with ones.
        if (received->message == WindowMessage::TabSwitchReachedClient)
            endTabSwitchMark(qint64(quint64(received->wParam) << 32 | quint32(received->lParam)));
        else
            handleFocusMessage(received->message, received->wParam, received->lParam, false);
    }
    // Pointer input is not passed on: X delivers it to the embedded window under the pointer, which is the client's
    // own, so the container never sees it.
    return QWidget::nativeEvent(eventType, message, result);
}

bool ZDrovWindowContainerWidget::event(QEvent *event)
{
    if (event->type() == QEvent::PlatformSurface) {
        const auto *surface = static_cast<QPlatformSurfaceEvent *>(event);
        // The native window can go while the widget lives on, so the destructor alone would
        // release the client's window too late.
        if (surface->surfaceEventType() == QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed)
            releaseClientWindow();
    } else if (event->type() == eventTypeForShellMessage(WindowMessage::AttachFinished)) {
        // In turbo load the attachment is finished before this event returns; otherwise it waits
        // for the event loop to come round again.
        QMetaObject::invokeMethod(this, &ZDrovWindowContainerWidget::finishConnected,
                                  m_page->isFileTurboLoad() ? Qt::DirectConnection : Qt::QueuedConnection);
    } else if (event->type() >= QEvent::User) {
        for (const quint32 message : FocusMessages) {
            if (event->type() != eventTypeForShellMessage(message))
                continue;
            // The cast rests on the comparison above: an event of this type carries the two
            // arguments of a shell message.
            const auto *carried = static_cast<ShellMessageEvent *>(event);
            handleFocusMessage(message, carried->arg1(), carried->arg2(), true);
        }
    }
    return QWidget::event(event);
}

// Closes the measurement of a tab switch when the client reports that the switch has arrived. The
// mark is named by the sub-page's address and the page type, so the id must first be turned back
// into the sub-page. An id that no sub-page has, such as that of a tab closed meanwhile, ends
// nothing.
void ZDrovWindowContainerWidget::endTabSwitchMark(qint64 id) const
{
    if (!isPerfToolEnabled() || !m_page->subPages())
        return;
    for (const auto &subPage : m_page->subPages()->subPageList(ZDrovSubPages::ActivationOrder)) {
        const auto *document = qobject_cast<ZDrovArdoSubPage *>(subPage);
        if (document && document->getID() == id) {
            perfMarkEnd("DrovaneChangeTabV2",
                        QString::number(quintptr(document)) + '|' + ZDrovPluginWidget::convertWidgetType(m_widgetType));
            return;
        }
    }
}
