#include "zthreadtaskposter.h"

#include "dozovov/core/zxloggerlite.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>
#include <QTimer>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>

namespace {

using Clock = std::chrono::steady_clock;
using StopFlag = std::shared_ptr<std::atomic_bool>;

constexpr qint64 SlowTaskMs = 5000;

struct PostedTask
{
    ZThreadTaskPoster::Task task;
    ZThreadTaskLocation location;
    StopFlag stop = std::make_shared<std::atomic_bool>(false);

    ZThreadTaskCancellerPtr makeCanceller() const { return std::make_shared<ZThreadTaskCanceller>(stop); }

    void run() const
    {
        if (*stop)
            return;
        QElapsedTimer timer;
        timer.start();
        task(*stop);
        if (timer.hasExpired(SlowTaskMs)) {
            ZxLoggerLite::writeWarning("ZThreadTaskPoster",
                                       QStringLiteral("the task of %1 (%2:%3) took %4 ms")
                                           .arg(location.function, QFileInfo(location.file).fileName())
                                           .arg(location.line)
                                           .arg(timer.elapsed()));
        }
    }
};

} // namespace

class ZThreadTaskPoster::Worker : public QThread
{
public:
    ~Worker() override
    {
        std::unique_lock lock(m_mutex);
        m_quitting = true;
        if (m_runningStop)
            *m_runningStop = true;
        lock.unlock();
        m_changed.notify_one();
        wait();
    }

    void add(PostedTask task, Clock::time_point due)
    {
        const std::lock_guard lock(m_mutex);
        if (m_quitting)
            return;
        m_queue.emplace(due, std::move(task));
        m_changed.notify_one();
        start();
    }

private:
    void run() override
    {
        while (const std::optional<PostedTask> task = takeNext())
            task->run();
    }

    std::optional<PostedTask> takeNext()
    {
        std::unique_lock lock(m_mutex);
        m_runningStop.reset();
        while (!m_quitting) {
            if (m_queue.empty()) {
                m_changed.wait(lock);
            } else if (const Clock::time_point due = m_queue.begin()->first; due > Clock::now()) {
                m_changed.wait_until(lock, due);
            } else {
                PostedTask task = std::move(m_queue.extract(m_queue.begin()).mapped());
                m_runningStop = task.stop;
                return task;
            }
        }
        return std::nullopt;
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::multimap<Clock::time_point, PostedTask> m_queue;
    StopFlag m_runningStop;
    bool m_quitting = false;
};

ZThreadTaskPoster::ZThreadTaskPoster(QObject *parent)
    : QObject(parent)
    , m_worker(std::make_unique<Worker>())
{
    m_worker->setObjectName("task poster");
}

ZThreadTaskPoster::~ZThreadTaskPoster() = default;

ZThreadTaskCancellerPtr ZThreadTaskPoster::postTask(Task task, const ZThreadTaskLocation &location)
{
    return postDelayTask(std::move(task), 0, location);
}

ZThreadTaskCancellerPtr ZThreadTaskPoster::postDelayTask(Task task, qint64 delayMs, const ZThreadTaskLocation &location)
{
    PostedTask posted{std::move(task), location};
    ZThreadTaskCancellerPtr canceller = posted.makeCanceller();
    m_worker->add(std::move(posted), Clock::now() + std::chrono::milliseconds(delayMs));
    return canceller;
}

ZThreadTaskCancellerPtr ZThreadTaskPoster::postMainThreadDelayTask(Task task, int delayMs,
                                                                   const ZThreadTaskLocation &location)
{
    const PostedTask posted{std::move(task), location};
    if (QCoreApplication *application = QCoreApplication::instance()) {
        // The calling thread may have no event loop to start a timer in.
        QMetaObject::invokeMethod(application, [application, posted, delayMs] {
            QTimer::singleShot(qMax(0, delayMs), application, [posted] { posted.run(); });
        });
    }
    return posted.makeCanceller();
}
