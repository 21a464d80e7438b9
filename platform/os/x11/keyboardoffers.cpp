#include "keyboardoffers.h"

#include "connection_p.h"
#include "windows.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QPointer>
#include <QWindow>
#include <private/qguiapplication_p.h>

#include <optional>

namespace os {

namespace {

using namespace x11;

/// The window that the window manager offers the keyboard to, and the time of the offer.
struct Offer
{
    xcb_window_t window = XCB_NONE;
    xcb_timestamp_t time = XCB_CURRENT_TIME;
};

std::optional<Offer> keyboardOffer(const QByteArray &eventType, void *message)
{
    const xcb_generic_event_t *event = nativeEvent(eventType, message);
    if (!event || eventCode(event) != XCB_CLIENT_MESSAGE)
        return std::nullopt;
    const auto *request = reinterpret_cast<const xcb_client_message_event_t *>(event);
    if (request->format != 32 || request->type != atom("WM_PROTOCOLS")
        || request->data.data32[0] != atom("WM_TAKE_FOCUS"))
        return std::nullopt;
    return Offer{request->window, request->data.data32[1]};
}

/// Whether a window of this process may take the keyboard that it is offered.
bool takesOffer(const QWindow *window)
{
    return window && window->isVisible() && !window->parent() && !window->flags().testFlag(Qt::WindowDoesNotAcceptFocus)
           && !QGuiApplicationPrivate::instance()->isWindowBlocked(const_cast<QWindow *>(window));
}

bool holdsKeyboard(WindowId window)
{
    return isSameOrInside(focusWindow(), window);
}

class OfferTaker : public QObject, public QAbstractNativeEventFilter
{
public:
    using QObject::QObject;

    bool nativeEventFilter(const QByteArray &eventType, void *message, long *) override
    {
        const std::optional<Offer> offer = keyboardOffer(eventType, message);
        // An offer that comes after the keyboard has gone on, to another window of this program's or of another's,
        // is left alone: a window manager may stamp it with a time no later than its own later moves, and the server
        // would take the keyboard back for it.
        if (!offer || !takesOffer(ownWindow(offer->window)) || !isKeyboardWithNobody())
            return false;
        // The server refuses a change stamped earlier than the last one without an error: what it did is read back.
        submit(xcb_set_input_focus_checked(connection(), XCB_INPUT_FOCUS_PARENT, offer->window, offer->time));
        if (!holdsKeyboard(offer->window))
            submit(xcb_set_input_focus_checked(connection(), XCB_INPUT_FOCUS_PARENT, offer->window, serverTime()));
        return false;
    }
};

} // namespace

void takeOfferedKeyboard()
{
    static QPointer<OfferTaker> taker;
    if (taker || !qApp)
        return;
    taker = new OfferTaker(qApp);
    qApp->installNativeEventFilter(taker);
}

} // namespace os
