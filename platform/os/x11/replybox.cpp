/*
 * Matches answers, which come as client messages on a connection of its own, to the messages that
 * were sent. A caller gets a serial from expect(), waits on it with await() and drops it with
 * forget(). Except for forget(), these calls and isHung() drain the connection through collect(),
 * which updates the open calls and the time since which each target has been silent.
 */
#include "replybox_p.h"

#include "connection_p.h"

#include <poll.h>

namespace os::x11 {

ReplyBox::ReplyBox()
    : m_connection(xcb_connect(nullptr, nullptr))
{
    if (xcb_connection_has_error(m_connection))
        return;
    const xcb_window_t window = xcb_generate_id(m_connection);
    const auto request = xcb_create_window_checked(m_connection, 0, window, rootWindow(), 0, 0, 1, 1, 0,
                                                   XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    // Where the server refuses the window, m_window stays XCB_NONE and expect() returns 0 for
    // every message.
    if (!Reply<xcb_generic_error_t>(xcb_request_check(m_connection, request)))
        m_window = window;
}

ReplyBox::~ReplyBox()
{
    xcb_disconnect(m_connection);
}

xcb_atom_t ReplyBox::replyType()
{
    return atom(ReplyType);
}

quint32 ReplyBox::expect(xcb_window_t target)
{
    if (m_window == XCB_NONE)
        return 0;
    // Watching the target tells when it dies with our message unanswered.
    const quint32 mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    const auto request = xcb_change_window_attributes_checked(m_connection, target, XCB_CW_EVENT_MASK, &mask);
    // An error means that the target has gone already, so no destroy event would come to end the
    // call.
    if (Reply<xcb_generic_error_t>(xcb_request_check(m_connection, request)))
        return 0;
    // Done before the clock below is looked at: an earlier answer read only afterwards would stop
    // the clock for the new message too.
    collect();

    // 0 stands for failure, so the serial after 4294967295 is 1.
    if (++m_lastSerial == 0)
        ++m_lastSerial;
    m_calls.insert(m_lastSerial, {target, std::nullopt});
    // A running clock is kept, so silence counts from the oldest message since the last answer,
    // not from the newest.
    if (!m_silentSince.contains(target))
        m_silentSince[target].start();
    return m_lastSerial;
}

std::optional<SendResult> ReplyBox::await(quint32 serial, int timeoutMs)
{
    collect();
    // Looked at before polling, since events that xcb has already read no longer make the
    // descriptor readable.
    if (!m_calls.value(serial).result) {
        pollfd readable{xcb_get_file_descriptor(m_connection), POLLIN, 0};
        poll(&readable, 1, timeoutMs);
        collect();
    }
    // No answer can come over a broken connection, so the call ends as for a vanished window.
    if (xcb_connection_has_error(m_connection))
        return SendResult{SendStatus::NoWindow};
    return m_calls.value(serial).result;
}

void ReplyBox::forget(quint32 serial)
{
    m_calls.remove(serial);
}

bool ReplyBox::isHung(xcb_window_t target)
{
    collect();
    const auto silence = m_silentSince.constFind(target);
    return silence != m_silentSince.cend() && silence->hasExpired(HungWindowThresholdMs);
}

void ReplyBox::collect()
{
    while (const Reply<xcb_generic_event_t> event{xcb_poll_for_event(m_connection)}) {
        if (eventCode(event.get()) == XCB_DESTROY_NOTIFY) {
            onDestroyed(reinterpret_cast<xcb_destroy_notify_event_t *>(event.get())->window);
        } else if (eventCode(event.get()) == XCB_CLIENT_MESSAGE) {
            const auto *answer = reinterpret_cast<xcb_client_message_event_t *>(event.get());
            // The answer carries its target, the serial and a signed result: 0xFFFFFFFF is read as
            // -1.
            if (answer->type == replyType())
                onAnswer(answer->data.data32[0], answer->data.data32[1], qint32(answer->data.data32[2]));
        }
    }
}

void ReplyBox::onAnswer(xcb_window_t target, quint32 serial, qint32 value)
{
    // Any answer shows that the target is responding, even one whose call has been forgotten.
    m_silentSince.remove(target);
    // Also after the window's end: it may have been destroyed by the very message that it answers.
    if (const auto call = m_calls.find(serial); call != m_calls.end() && call->target == target)
        call->result = SendResult{SendStatus::Answered, value};
}

void ReplyBox::onDestroyed(xcb_window_t target)
{
    m_silentSince.remove(target);
    for (Call &call : m_calls) {
        // An answer that came before the window's end is kept.
        if (call.target == target && !call.result)
            call.result = SendResult{SendStatus::NoWindow};
    }
}

} // namespace os::x11
