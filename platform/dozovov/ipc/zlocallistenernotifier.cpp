/*
 * Takes one connection per wake-up and passes it on. Connections still queued keep the descriptor
 * readable, so the event loop calls again; a shortage of resources swaps that for a timer that
 * turns the notifier back on.
 */
#include "zlocallistenernotifier.h"

#include "dozovov/core/zxloggerlite.h"
#include "os/localsocket.h"

#include <utility>

ZLocalListenerNotifier::ZLocalListenerNotifier(os::LocalListener &listener, Accepted accepted, QObject *parent)
    : QObject(parent)
    , m_listener(listener)
    , m_accepted(std::move(accepted))
    , m_readable(listener.descriptor(), QSocketNotifier::Read)
{
    m_pause.setSingleShot(true);
    m_pause.setInterval(PauseMs);
    connect(&m_pause, &QTimer::timeout, this, [this] { m_readable.setEnabled(true); });
    connect(&m_readable, &QSocketNotifier::activated, this, &ZLocalListenerNotifier::acceptWaiting);
}

ZLocalListenerNotifier::~ZLocalListenerNotifier() = default;

void ZLocalListenerNotifier::acceptWaiting()
{
    using AcceptError = os::LocalListener::AcceptError;
    AcceptError error = AcceptError::None;
    os::LocalSocket socket = m_listener.accept(&error);
    if (error == AcceptError::OutOfResources) {
        // The exchange returns the old flag, so only the first failure in a row writes the
        // warning.
        if (!std::exchange(m_shortOfResources, true))
            ZxLoggerLite::writeWarning("ZLocalListenerNotifier",
                                       QStringLiteral("out of descriptors or memory: the connections waiting at %1 "
                                                      "are accepted once there are some again")
                                           .arg(m_listener.path()));
        m_readable.setEnabled(false);
        m_pause.start();
        return;
    }
    // Any other outcome ends the shortage, even an accept that yields no socket; the next shortage
    // is logged anew.
    m_shortOfResources = false;
    if (socket.isOpen())
        m_accepted(std::move(socket));
}
