/*
 * Checks on which thread, in which order and whether at all posted tasks run, for the thread
 * poster, the executor and the scheduler. Semaphores fix the moments that would otherwise be
 * races, and the flags are read once a semaphore, a destructor or a wait has shown that the tasks
 * are through.
 */
#include "dozovov/task/zasyncscheduler.h"
#include "dozovov/task/zasynctask.h"
#include "dozovov/task/ztasksexecutor.h"
#include "dozovov/task/zthreadtaskposter.h"
#include "support/peer.h"
#include "support/testmain.h"

#include <thread>

namespace {

// Lets a test supply both halves of a task: work runs on the scheduler's thread, completion on the
// main one. Both must be set before scheduling, since an empty std::function throws when called.
class ProbeTask : public dozovov::ZAsyncTask
{
public:
    std::function<void()> work;
    std::function<void()> completion;

private:
    void runTask() override { work(); }
    void onRunComplete() override { completion(); }
};

bool isMainThread()
{
    return QThread::currentThread() == QCoreApplication::instance()->thread();
}

} // namespace

class TestTasks : public QObject
{
    Q_OBJECT

private slots:
    void tasksRunWhenDueUnlessCancelled()
    {
        QString order;
        QSemaphore gate, done;
        ZThreadTaskPoster poster;
        // The name is captured by value because the task outlives this call. A task run on the
        // main thread would write '!' and so spoil the expected order.
        const auto post = [&](char name, int delayMs) {
            return poster.postDelayTask([&, name](auto &) { order += isMainThread() ? '!' : name; }, delayMs, "test");
        };

        // Holds the poster's thread until gate is released, so that y is surely cancelled before
        // its turn could come.
        poster.postTask([&](auto &) { gate.acquire(); }, "test");
        // Due in an hour: it must neither run nor hold up the tasks posted after it.
        post('x', 3'600'000);
        post('a', 0);
        post('y', 0)->cancel();
        // The returned handle is a temporary that dies at the end of this statement, which cancels
        // z.
        post('z', 0)->setCancelWhenDestroy();
        post('b', 0);
        QElapsedTimer timer;
        timer.start();
        poster.postDelayTask([&](auto &) { done.release(); }, 100, "test");
        gate.release();

        QVERIFY(done.tryAcquire(1, test::Patience));
        QVERIFY(timer.elapsed() >= 100);
        QCOMPARE(order, "ab");
    }

    void destroyingThePosterStopsTheRunningTask()
    {
        QSemaphore started;
        bool stopped = false, laterRan = false;
        {
            ZThreadTaskPoster poster;
            poster.postTask(
                [&](const std::atomic_bool &stop) {
                    started.release();
                    while (!stop)
                        QThread::yieldCurrentThread();
                    stopped = true;
                },
                "test");
            poster.postTask([&](auto &) { laterRan = true; }, "test");
            // Without this wait the poster could be destroyed before the task began, and stopped
            // would stay false.
            QVERIFY(started.tryAcquire(1, test::Patience));
        }
        QVERIFY(stopped && !laterRan);
    }

    void mainThreadTasksComeFromAnyThread()
    {
        bool cancelledRan = false, ranOnMain = false;
        // Cancelled on the main thread before its event loop runs again, so the task cannot have
        // started.
        ZThreadTaskPoster::postMainThreadDelayTask([&](auto &) { cancelledRan = true; }, 0, "test")->cancel();
        std::thread([&] {
            ZThreadTaskPoster::postMainThreadDelayTask([&](auto &) { ranOnMain = isMainThread(); }, 20, "test");
        }).join();
        QTRY_VERIFY_WITH_TIMEOUT(ranOnMain, test::Patience);
        QVERIFY(!cancelledRan);
    }

    void deferredTasksDoNotOverlap()
    {
        QString order;
        ZTasksExecutor executor;
        executor.addTask([&] {
            executor.addTask([&] { order += 'c'; });
            // Gives the executor the chance to run b or c while the first task is still under way;
            // "abc" shows that both waited.
            QCoreApplication::processEvents();
            order += 'a';
        });
        executor.addTask([&] { order += 'b'; });
        QVERIFY(order.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(order, "abc", test::Patience);
    }

    void scheduledTasksCompleteOnTheMainThread()
    {
        bool workedOffMain = false, completedOnMain = false;
        dozovov::ZAsyncScheduler scheduler;
        const QPointer task = new ProbeTask;
        task->work = [&] { workedOffMain = !isMainThread(); };
        task->completion = [&] { completedOnMain = isMainThread(); };
        scheduler.schedule(task);
        // The QPointer turns null when the task is deleted, which happens after its completion, so
        // both flags are settled by then.
        QTRY_VERIFY_WITH_TIMEOUT(!task, test::Patience);
        QVERIFY(workedOffMain && completedOnMain);
    }

    void aDestroyedSchedulerCompletesNothing()
    {
        QSemaphore started;
        bool completed = false;
        const QPointer task = new ProbeTask;
        task->work = [&] { started.release(); };
        task->completion = [&] { completed = true; };
        {
            dozovov::ZAsyncScheduler scheduler;
            scheduler.schedule(task);
            QVERIFY(started.tryAcquire(1, test::Patience));
        }
        // A completion still queued for the main thread would run here and be noticed.
        QCoreApplication::sendPostedEvents();
        QVERIFY(!task && !completed);
    }
};

DROV_TEST_MAIN(TestTasks)
#include "tst_tasks.moc"
