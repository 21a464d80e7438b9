#pragma once

#include "dozovov/app/zcommonevent.h"

#include <QAbstractNativeEventFilter>

class ZDrovApplicationPrivate;

namespace os {
struct WindowMessage;
}

/// Shows a window message to the modules that filter the application's events.
class ZWin32MsgEvent : public ZCommonEvent
{
public:
    static constexpr auto EventType = Type(32869);

    explicit ZWin32MsgEvent(const os::WindowMessage *message)
        : ZCommonEvent(EventType)
        , msg(message)
    {
    }

    const os::WindowMessage *msg;
};

/// Passes a request to cancel an open on to the current document's window, and turns every other window message into a
/// ZWin32MsgEvent.
class ZDrovApplicationNativeEventFilter : public QAbstractNativeEventFilter
{
public:
    explicit ZDrovApplicationNativeEventFilter(ZDrovApplicationPrivate *application)
        : m_application(application)
    {
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, long *result) override;

private:
    void forwardCancelOpen(quint32 component) const;

    ZDrovApplicationPrivate *const m_application;
};
