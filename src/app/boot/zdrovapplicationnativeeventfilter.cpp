/*
 * Sorts the window messages found in the native event stream. A cancel request goes to the window
 * inside the current page and ends here, while any other message is sent through the application
 * object as an event, so that its event filters can see it.
 */
#include "zdrovapplicationnativeeventfilter.h"

#include "app/zdrovapplication_p.h"
#include "docpages/page/zdrovardopage.h"
#include "os/x11/windowmessages.h"
#include "util/system/windowmessage.h"

namespace {

/// By the number under which the message names a component.
constexpr ZDrovPluginWidget::WidgetType ComponentPages[] = {ZDrovPluginWidget::pageSlyd, ZDrovPluginWidget::pageArdo,
                                                            ZDrovPluginWidget::pageCalq};

} // namespace

bool ZDrovApplicationNativeEventFilter::nativeEventFilter(const QByteArray &eventType, void *message, long *)
{
    const os::WindowMessage *received = os::windowMessage(eventType, message);
    if (!received)
        return false;
    if (received->message == WindowMessage::CancelOpenIO) {
        forwardCancelOpen(received->wParam);
        return true;
    }
    // The event lives on the stack and only points to the message, which works because sendEvent()
    // delivers before it returns. Its result becomes the filter's own, so a receiver that returns
    // true stops further handling of the message.
    ZWin32MsgEvent event(received);
    return QCoreApplication::sendEvent(m_application->q, &event);
}

void ZDrovApplicationNativeEventFilter::forwardCancelOpen(quint32 component) const
{
    const ZDrovApplication *application = m_application->q;
    // The component number comes from the message and is used as an index below. Being unsigned,
    // it needs only the upper check: 0 to 2 pass, 3 is dropped.
    if (application->isDrovShelllessMode() || !application->isEnableDrovApp() || component >= std::size(ComponentPages))
        return;
    const auto *page = qobject_cast<ZDrovArdoPage *>(m_application->currentPage());
    if (page && page->type() == ComponentPages[component] && page->containedWindow())
        os::postWindowMessage(page->containedWindow(), WindowMessage::CancelOpenIO);
}
