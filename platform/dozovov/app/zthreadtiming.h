#pragma once

#include <QObject>

/// The moment after start-up at which the main thread has time for work that could wait. Whoever finds it not yet
/// finished connects to threadTiming(), which is emitted once.
class ZThreadTiming : public QObject
{
    Q_OBJECT

public:
    enum State { Starting = 0, MainWindowShown = 1, FirstFileOpened = 2 };

    using QObject::QObject;

    bool isThreadTimingFinished() const { return m_finished; }
    void notifyThreadTiming();

    State state() const { return m_state; }
    void setState(State state) { m_state = state; }

signals:
    void threadTiming();

private:
    bool m_finished = false;
    State m_state = Starting;
};
