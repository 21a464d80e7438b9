#pragma once

#include <QObject>

#include <memory>

class QSocketNotifier;
class QTimer;

namespace os {

class Waitable;

// Waits for an object from the event loop. An object that stays signalled, such as a process that has ended, activates
// the notifier again and again until it is disabled.
class WaitNotifier : public QObject
{
    Q_OBJECT

public:
    // Starts enabled. Without an object it never fires.
    explicit WaitNotifier(std::shared_ptr<Waitable> object, QObject *parent = nullptr);
    ~WaitNotifier() override;

    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }

signals:
    void activated();

private:
    void check();

    std::shared_ptr<Waitable> m_object;
    QSocketNotifier *m_readable = nullptr;
    QTimer *m_timer = nullptr;
    bool m_enabled = false;
};

} // namespace os
