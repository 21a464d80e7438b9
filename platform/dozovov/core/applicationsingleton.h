#pragma once

#include <QCoreApplication>
#include <QMutex>

#include <mutex>
#include <utility>

namespace dozovov {

// The one T of the running application: made on first use by any thread, living on the main thread and deleted with
// the application object. Null while there is no application. Instantiate it in one source file only.
template <typename T>
T *applicationSingleton(T *(*create)())
{
    static QBasicMutex mutex;
    static T *instance = nullptr;

    if (!QCoreApplication::instance() || QCoreApplication::closingDown())
        return nullptr;
    const std::lock_guard locker(mutex);
    if (!instance) {
        instance = create();
        instance->moveToThread(QCoreApplication::instance()->thread());
        qAddPostRoutine([] {
            std::unique_lock lock(mutex);
            T *last = std::exchange(instance, nullptr);
            lock.unlock();
            delete last;
        });
    }
    return instance;
}

} // namespace dozovov
