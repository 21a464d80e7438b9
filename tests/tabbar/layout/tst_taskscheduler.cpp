/*
 * Checks how ZDrovTaskScheduler merges, delays and drops tasks posted under keys. Each task made
 * by note() appends its name to m_runs, so one string shows what ran and in which order.
 */
#include "support/eventually.h"
#include "support/testmain.h"
#include "tabbar/layout/zdrovtaskscheduler.h"

using Scheduler = ZDrovTaskScheduler;

class TaskSchedulerTest : public QObject
{
    Q_OBJECT

    std::function<void()> note(const QString &name)
    {
        return [this, name] { m_runs += name; };
    }

    QString m_runs;

private slots:
    void init() { m_runs.clear(); }

    void postsUnderOneKeyRunTheFirstFunctionOnce_data()
    {
        QTest::addColumn<int>("interval");
        QTest::newRow("queued") << 0;
        QTest::newRow("timed") << 20;
    }

    void postsUnderOneKeyRunTheFirstFunctionOnce()
    {
        QFETCH(int, interval);
        Scheduler scheduler;
        // A post with an empty function claims nothing: "a", the first real function under the
        // key, is the one that runs.
        scheduler.schedule("key", interval, {}, Scheduler::RestartTimer);
        for (const char *name : {"a", "b", "c"})
            scheduler.schedule("key", interval, note(name), Scheduler::RestartTimer);
        // Comes late on purpose: a wrong run of "b" or "c" would stand before the dot.
        scheduler.schedule("later", 150, note("."), Scheduler::RestartTimer);
        QCOMPARE(m_runs, QString());
        BECOMES(m_runs, QString("a."));
    }

    void onlyARestartingTaskIsPutOff()
    {
        Scheduler scheduler;
        QTimer reposter;
        connect(&reposter, &QTimer::timeout, [&] {
            for (const char *key : {"restarts", "keeps"})
                scheduler.schedule(key, 1000, {}, Scheduler::RestartTimer);
        });
        // Reposting every 10 ms keeps moving the deadline of "restarts", so "k" comes first
        // although it is due 200 ms later. How a key was first posted decides whether it moves.
        reposter.start(10);
        scheduler.schedule("restarts", 1000, note("r"), Scheduler::RestartTimer);
        scheduler.schedule("keeps", 1200, note("k"), Scheduler::KeepDeadline);

        BECOMES(m_runs, QString("k"));
        reposter.stop();
        BECOMES(m_runs, QString("kr"));
    }

    void aTaskMayPostItsOwnKey()
    {
        Scheduler scheduler;
        const auto repost = [&] { scheduler.schedule("key", 0, note("again"), Scheduler::RestartTimer); };
        scheduler.schedule("key", 0, repost, Scheduler::RestartTimer);
        BECOMES(m_runs, QString("again"));
    }

    void pendingTasksDieWithTheScheduler()
    {
        auto *scheduler = new Scheduler;
        // The scheduler is deleted inside its own task; neither the queued nor the timed one may
        // run after that.
        scheduler->schedule(
            "end", 0, [scheduler] { delete scheduler; }, Scheduler::RestartTimer);
        scheduler->schedule("queued", 0, note("q"), Scheduler::RestartTimer);
        scheduler->schedule("timed", 10, note("t"), Scheduler::RestartTimer);
        QTimer::singleShot(100, note("."));
        BECOMES(m_runs, QString("."));
    }
};

DROV_TEST_MAIN(TaskSchedulerTest)
#include "tst_taskscheduler.moc"
