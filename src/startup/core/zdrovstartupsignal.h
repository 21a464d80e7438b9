#pragma once

#include <QObject>

#include <memory>

namespace os {
class Event;
}
namespace zconcurrent {
class WaitCenter;
}

/// Watches the event by which a later launch tells that it has written to the command channel.
class ZDrovStartupSignal : public QObject
{
    Q_OBJECT

public:
    explicit ZDrovStartupSignal(const QString &key);
    ~ZDrovStartupSignal() override;

    /// Wakes the instance that watches the channel of this key.
    static void raise(const QString &key);

    /// Each returns whether it changed the state.
    bool startMonitor();
    bool stopMonitor();

signals:
    void triggered();

private:
    const QString m_name;
    const std::shared_ptr<zconcurrent::WaitCenter> m_waitCenter;
    std::unique_ptr<os::Event> m_eventHandle;
    bool m_monitoring = false;
};
