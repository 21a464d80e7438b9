#pragma once

#include <QCoreApplication>
#include <QObject>

namespace test {

/// Counts the events that the application delivers to any object while it lives: two moments with the same count had
/// no turn of the event loop, nor anything posted, between them.
class EventCount : public QObject
{
public:
    EventCount() { QCoreApplication::instance()->installEventFilter(this); }
    ~EventCount() override { QCoreApplication::instance()->removeEventFilter(this); }

    int count() const { return m_count; }

protected:
    bool eventFilter(QObject *, QEvent *) override
    {
        ++m_count;
        return false;
    }

private:
    int m_count = 0;
};

} // namespace test
