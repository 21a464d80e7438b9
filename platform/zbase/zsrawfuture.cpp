/*
 * Starts a timer in the target thread, where running and cancelling compete for one atomic flag
 * and only the first wins.
 */
#include "zsrawfuture.h"

#include <QAbstractEventDispatcher>
#include <QTimer>

#include <limits>

zs_future_ptr zs_raw_future::post_delayed(std::function<void()> task, const zs_apartment &apartment, qint64 delayMs)
{
    auto future = std::make_shared<zs_raw_future>();
    // The dispatcher lives in the thread and dies with it, and so does the timer.
    QObject *context = apartment.thread() ? apartment.thread()->eventDispatcher() : nullptr;
    // The caller still gets a handle, already completed.
    if (!context || !task) {
        future->cancel();
        return future;
    }

    const int delay = int(qBound<qint64>(0, delayMs, std::numeric_limits<int>::max()));
    auto run = [future, task = std::move(task)] {
        if (future->complete())
            task();
    };
    // The timer is started from within the target thread, so the delay counts from when that
    // thread handles this call.
    QMetaObject::invokeMethod(context, [=] { QTimer::singleShot(delay, Qt::PreciseTimer, context, run); });
    return future;
}
