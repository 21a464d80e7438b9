#pragma once

#include "windowmessages.h"

#include <QElapsedTimer>
#include <QHash>

#include <optional>

#include <xcb/xcb.h>

namespace os::x11 {

/// Collects the answers to synchronous messages. It has a connection of its own, because the toolkit's can only be
/// waited on by running the event loop.
class ReplyBox
{
public:
    ReplyBox();
    ~ReplyBox();
    Q_DISABLE_COPY_MOVE(ReplyBox)

    static constexpr char ReplyType[] = "_ARDO_MESSAGE_REPLY";
    static xcb_atom_t replyType();
    xcb_window_t window() const { return m_window; }

    /// Registers a message that is about to be sent and returns its serial; 0 when the target is gone.
    quint32 expect(xcb_window_t target);
    /// How the message ended, if it has within the time.
    std::optional<SendResult> await(quint32 serial, int timeoutMs);
    /// Ends the interest in a message. If it is unanswered, it still counts against its target.
    void forget(quint32 serial);
    bool isHung(xcb_window_t target);

private:
    struct Call
    {
        xcb_window_t target;
        std::optional<SendResult> result;
    };

    void collect();
    void onAnswer(xcb_window_t target, quint32 serial, qint32 value);
    void onDestroyed(xcb_window_t target);

    xcb_connection_t *m_connection;
    xcb_window_t m_window = XCB_NONE;
    quint32 m_lastSerial = 0;
    QHash<quint32, Call> m_calls;
    QHash<xcb_window_t, QElapsedTimer> m_silentSince;
};

} // namespace os::x11
