#pragma once

#include <QtGlobal>

namespace os {

// While a wait holds up the thread that paints this process's windows, which then neither paint nor take the keys, the
// pointer over them says that they are busy; it is their own again once the wait is over. On any other thread, and in
// a process without windows, it does nothing. Shown only once the wait has begun: a lock that is free at once, or an
// answer that comes at once, changes nothing on the screen.
class BusyPointer
{
public:
    enum class Start { Now, Later };

    // Reading a file this large, as to hash it whole, holds the thread up long enough to be felt on a slow disk.
    static constexpr qint64 LongReadBytes = qint64(16) << 20;

    explicit BusyPointer(Start start = Start::Now);
    ~BusyPointer();

    BusyPointer(const BusyPointer &) = delete;
    BusyPointer &operator=(const BusyPointer &) = delete;

    // Shows it, if it is not shown yet.
    void show();
    bool isShown() const { return m_shown; }

private:
    bool m_shown = false;
};

// For a wait of the thread that paints this process's windows that it cannot look up from, as one that the toolkit
// makes inside a call: another thread makes the pointer over the windows busy once the wait has lasted as long as
// \a afterMs, and the windows' own pointers come back as the wait ends. On any other thread it does nothing. One
// thread watches every such wait of the process in turn, so that a wait costs no thread of its own; one within another
// is the outer one's.
class HeldBusyPointer
{
public:
    explicit HeldBusyPointer(int afterMs);
    ~HeldBusyPointer();

    HeldBusyPointer(const HeldBusyPointer &) = delete;
    HeldBusyPointer &operator=(const HeldBusyPointer &) = delete;

private:
    /// The number of the wait that this one watches; 0 when it watches none.
    quint64 m_wait = 0;
};

} // namespace os
