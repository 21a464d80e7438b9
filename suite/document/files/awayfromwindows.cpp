#include "awayfromwindows.h"

#include <QEventLoop>
#include <QThread>

#include <atomic>
#include <memory>

bool awayFromWindows(const std::function<void()> &work)
{
    return awayFromWindows(nullptr, work);
}

bool awayFromWindows(QObject *object, const std::function<void()> &work)
{
    std::atomic<bool> done = false;
    QEventLoop wait;
    QThread *const home = QThread::currentThread();
    // A thread of the toolkit's own, where the timers of a text's layout run.
    const std::unique_ptr<QThread> worker(QThread::create([&done, &work, &wait, object, home] {
        work();
        if (object)
            object->moveToThread(home);
        done = true;
        // The loop is there until the thread has ended, which is waited for below.
        QMetaObject::invokeMethod(&wait, &QEventLoop::quit, Qt::QueuedConnection);
    }));
    if (object)
        object->moveToThread(worker.get());
    worker->start();
    if (!done)
        serveWhileWaiting(wait);
    // Ended before the work was: the application is on its way out, and ends once the work is done.
    const bool told = done;
    worker->wait();
    return told;
}

void serveWhileWaiting(QEventLoop &wait)
{
    // The events posted behind the one that runs this, as the channel's next call, would wait for whatever woke the
    // loop next, as it counts them as served: one more posted event has it serve them at once.
    QMetaObject::invokeMethod(
        &wait, [] {}, Qt::QueuedConnection);
    wait.exec();
}
