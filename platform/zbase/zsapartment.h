#pragma once

#include <QPointer>
#include <QThread>

// A thread with an event loop, as the place where tasks run.
class zs_apartment
{
public:
    static zs_apartment current_thread_apartment();
    // The main thread; without an application object it takes no tasks.
    static zs_apartment ui_apartment();

    QThread *thread() const { return m_thread; }

private:
    explicit zs_apartment(QThread *thread);

    QPointer<QThread> m_thread;
};
