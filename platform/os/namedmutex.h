#pragma once

#include "os/namedobject.h"
#include "os/waitable.h"

#include <QtGlobal>

namespace os {

// A mutex shared between processes. Having it open makes it exist, which is all that a marker needs; locking it is a
// separate step. It is freed when its owner dies.
//
// The owner is this object, not a thread: it may lock again, and only the outermost unlock() frees the mutex. Threads
// that must exclude each other use an object each. Works with std::lock_guard; wait() locks with a time-out.
class NamedMutex : public NamedObject, public Waitable
{
public:
    explicit NamedMutex(const QString &name, OpenMode mode = OpenMode::CreateOrOpen);

    // Whether any process has the mutex open.
    static bool exists(const QString &name);

    // False only when the mutex is not valid.
    bool lock();
    bool tryLock(int timeoutMs = 0);
    void unlock();
    bool isLocked() const { return m_depth > 0; }
    // Which of its holdings is the latest: each owner that takes the mutex counts one on, so that one who waited for it
    // in vain can tell an owner that keeps it from one that has taken it since. 0 when it is not valid.
    quint64 holding() const;

    bool tryAcquire() override;
    int descriptor() const override { return -1; }

private:
    bool acquire(bool block);

    int m_depth = 0;
};

} // namespace os
