#pragma once

#include "windowid.h"

#include <QByteArray>
#include <QString>

// Numbered messages between the windows of the suite's processes. They are sent and received on the main thread.
//
// A message goes to the application's native event filters and then to the nativeEvent() of the widget whose native
// window it names. What a receiver that returns true has stored as the result is the answer to a synchronous send:
//
//     if (const os::WindowMessage *received = os::windowMessage(eventType, message))
namespace os {

struct WindowMessage
{
    WindowId window = 0;
    quint32 message = 0;
    quint32 wParam = 0;
    qint32 lParam = 0;
    /// The bytes of a CopyDataMessage, whose wParam is the sender's tag.
    QByteArray data;
};

constexpr quint32 CopyDataMessage = 0x004A;
constexpr int DefaultSendTimeoutMs = 10'000;
/// A window that has left a message unanswered for so long, and has not answered since, is hung; so is every window of
/// a process that is stopped.
constexpr int HungWindowThresholdMs = 5'000;

enum class SendStatus { Answered, NoWindow, Hung, TimedOut, TooLarge };

struct SendResult
{
    SendStatus status = SendStatus::NoWindow;
    qint32 value = 0;

    explicit operator bool() const { return status == SendStatus::Answered; }
};

/// Lets this process's windows receive messages. ZCoreApplication calls it, and so does every send.
void enableWindowMessages();
/// The window message that a native event is; null for any other.
const WindowMessage *windowMessage(const QByteArray &eventType, void *message);

/// Waits for the answer and meanwhile serves only the synchronous messages sent to this process. Fails at once for a
/// window that is null, gone or hung.
SendResult sendWindowMessage(WindowId window, quint32 message, quint32 wParam = 0, qint32 lParam = 0,
                             int timeoutMs = DefaultSendTimeoutMs);
/// Sends bytes in the same way.
SendResult sendCopyData(WindowId window, quint32 tag, const QByteArray &data, int timeoutMs = DefaultSendTimeoutMs);
/// Delivers at once to a window of this process and posts to any other.
bool notifyWindowMessage(WindowId window, quint32 message, quint32 wParam = 0, qint32 lParam = 0);
/// Queues the message; false when there is no such window.
bool postWindowMessage(WindowId window, quint32 message, quint32 wParam = 0, qint32 lParam = 0);
/// Posts to the top-level windows, hidden ones included, of every process that receives messages.
bool broadcastWindowMessage(quint32 message, quint32 wParam = 0, qint32 lParam = 0);

/// The number that all processes use for a named message; 0 without a display.
quint32 registerWindowMessage(const QString &name);
bool isWindowHung(WindowId window);

} // namespace os
