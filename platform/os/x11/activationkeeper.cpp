#include "activationkeeper_p.h"

#include "connection_p.h"
#include "windows.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QPointer>
#include <QWindow>
#include <qpa/qwindowsysteminterface_p.h>

namespace os::x11 {
namespace {

class ActivationKeeper : public QObject, public QWindowSystemEventHandler, private QAbstractNativeEventFilter
{
public:
    explicit ActivationKeeper(QObject *application)
        : QObject(application)
    {
        QWindowSystemInterfacePrivate::installWindowSystemEventHandler(this);
        qApp->installNativeEventFilter(this);
    }
    ~ActivationKeeper() override { QWindowSystemInterfacePrivate::removeWindowSystemEventhandler(this); }
    Q_DISABLE_COPY_MOVE(ActivationKeeper)

    bool sendEvent(QWindowSystemInterfacePrivate::WindowSystemEvent *event) override
    {
        if (event->type == QWindowSystemInterfacePrivate::ActivatedWindow
            && !static_cast<QWindowSystemInterfacePrivate::ActivatedWindowEvent *>(event)->activated
            && !m_keyboardGrabbedElsewhere && isKeyboardHere())
            return true;
        return QWindowSystemEventHandler::sendEvent(event);
    }

private:
    bool nativeEventFilter(const QByteArray &eventType, void *message, long *) override
    {
        const xcb_generic_event_t *event = nativeEvent(eventType, message);
        const int code = event ? eventCode(event) : 0;
        if (code != XCB_FOCUS_IN && code != XCB_FOCUS_OUT)
            return false;
        const auto *change = reinterpret_cast<const xcb_focus_in_event_t *>(event);
        if (change->detail == XCB_NOTIFY_DETAIL_POINTER || !isOwnWindowId(change->event))
            return false;
        // A grab of the keyboard leaves the focus where it was. When a pop-up of this program's grabs it, the pop-up
        // is told that it has the keyboard just after the window that holds the focus has been told that it lost it.
        if (code == XCB_FOCUS_OUT)
            m_keyboardGrabbedElsewhere = m_keyboardGrabbedElsewhere || change->mode == XCB_NOTIFY_MODE_GRAB;
        else if (change->mode != XCB_NOTIFY_MODE_WHILE_GRABBED)
            m_keyboardGrabbedElsewhere = false;
        return false;
    }

    static bool isKeyboardHere()
    {
        const QWindow *holder = ownWindow(focusWindow());
        return holder && holder->isVisible();
    }

    /// Another program holds the keyboard, and this one is not to have it while it does.
    bool m_keyboardGrabbedElsewhere = false;
};

} // namespace

void keepActiveWhileKeyboardIsHere()
{
    static QPointer<QObject> keeper;
    if (!keeper && qApp)
        keeper = new ActivationKeeper(qApp);
}

} // namespace os::x11
