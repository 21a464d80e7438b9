#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

#include <functional>

namespace os {
class LocalListener;
class LocalSocket;
} // namespace os

// Hands each connection that waits at a listener to a function, from the event loop. While the process has run out of
// descriptors, the connections stay queued and the listener is looked at again only after a pause: it stays readable
// all that time, and would otherwise wake the loop again at once, for as long as the shortage lasts.
class ZLocalListenerNotifier : public QObject
{
    Q_OBJECT

public:
    using Accepted = std::function<void(os::LocalSocket)>;

    static constexpr int PauseMs = 100;

    // The listener must outlive the notifier.
    ZLocalListenerNotifier(os::LocalListener &listener, Accepted accepted, QObject *parent = nullptr);
    ~ZLocalListenerNotifier() override;

private:
    void acceptWaiting();

    os::LocalListener &m_listener;
    const Accepted m_accepted;
    QSocketNotifier m_readable;
    QTimer m_pause;
    // Logged once for each shortage.
    bool m_shortOfResources = false;
};
