/*
 * Checks the wait center, which calls back the owners of a signalled event, and the notifiers that
 * watch registry keys through it. The tests signal events or write settings, then use semaphores,
 * counters or a second process to see which callbacks ran. One shared center serves all tests, so
 * each has to take its waits back. Callbacks refer to local variables of the test, which is why
 * unregistering must not return while one is still running.
 */
#include "os/event.h"
#include "os/registry.h"
#include "support/peer.h"
#include "support/testmain.h"
#include "util/settings/zdrovsettings.h"
#include "util/system/notifiermonitor.h"
#include "util/system/waitcenter.h"

#include <future>

using namespace std::chrono_literals;
using AddResult = ZIC::NotifierMonitor::AddResult;

class TestWaitCenter : public QObject
{
    Q_OBJECT

    const std::shared_ptr<zconcurrent::WaitCenter> m_center = zconcurrent::WaitCenter::instance();

private slots:
    // A wait left behind by one test would show here, before it could disturb the next.
    void cleanup() { QVERIFY(m_center->isEmpty()); }

    void eachSignalReachesEveryOwner()
    {
        os::Event event;
        QSemaphore first, second;
        QVERIFY(m_center->registerWait(&first, &event, [&](os::Waitable *) { first.release(); }));
        QVERIFY(m_center->registerWait(&second, &event, [&](os::Waitable *) { second.release(); }));
        // An owner can wait for an event once; the second registration of the same pair is
        // refused.
        QVERIFY(!m_center->registerWait(&first, &event, [](os::Waitable *) {}));
        for (int round = 0; round < 20; ++round) {
            event.set();
            // Both callbacks are awaited before the next round, since signals that come too close
            // together can merge into one.
            QVERIFY(first.tryAcquire(1, test::Patience) && second.tryAcquire(1, test::Patience));
        }
        m_center->unregisterWait(&first, &event);
        event.set();
        QVERIFY(second.tryAcquire(1, test::Patience));
        m_center->unregisterWait(&second, &event);
        QCOMPARE(first.available(), 0);
    }

    void signalsDuringACallbackCountOnceAndUnregisteringWaits()
    {
        os::Event event;
        QSemaphore entered, mayLeave;
        m_center->registerWait(this, &event, [&](os::Waitable *) {
            entered.release();
            mayLeave.acquire();
        });
        event.set();
        QVERIFY(entered.tryAcquire(1, test::Patience));
        // The callback is still held in mayLeave.acquire(). The three signals together lead to a
        // single further call, and the check of event.wait(0) shows that no signal is left over.
        for (int count = 0; count < 3; ++count)
            event.set();
        mayLeave.release();
        QVERIFY(entered.tryAcquire(1, test::Patience));
        QVERIFY(!event.wait(0));

        // The second call of the callback is now held, so unregisterWait() has to block; a timeout
        // after 100 ms is the wanted outcome.
        const auto unregistering = std::async(std::launch::async, [&] { m_center->unregisterWait(this, &event); });
        const bool waited = unregistering.wait_for(100ms) == std::future_status::timeout;
        // Released before the check: if QVERIFY returned first, the destructor of the future would
        // wait for a callback that nobody lets go.
        mayLeave.release();
        QVERIFY(waited);
    }

    void aSettingWakesAnotherProcessesNotifier()
    {
        const QString key = R"(Software\Tolvane\Rizoze\6.0\Common)";
        test::Peer peer("peer_system", {"watch", key, "HKEY_CURRENT_USER\\" + key + "\\Version"});
        // The setting may be written only once the peer watches, or the change could pass unseen.
        QCOMPARE(peer.nextLine(), "watching");
        ZDrovCommonSettings().setValue("version", "12.8");
        QCOMPARE(peer.nextLine(), "12.8");
        QCOMPARE(peer.awaitExit(), 0);
    }

    void aNotifierRunsUntilItDeclines()
    {
        std::atomic<int> changes = 0;
        bool stopped = false;
        ZIC::NotifierMonitor monitor;
        // The first change gives 1 < 2 and keeps the notifier going; the second gives 2 < 2, which
        // is false, and ends it.
        monitor.add(std::make_shared<ZIC::BroadcastNotifier>(
            "New\\Key", [&] { return ++changes < 2; }, [&](ZIC::StopReason) { stopped = true; }));
        os::Registry key(os::Hive::User, "New/Key");
        // Nothing has been written below this key yet: adding the notifier made it exist.
        QVERIFY(key.hasGroup());
        for (const int count : {1, 2}) {
            key.setValue("Below/Value", count);
            QTRY_COMPARE_WITH_TIMEOUT(changes.load(), count, test::Patience);
        }
        QTRY_VERIFY_WITH_TIMEOUT(m_center->isEmpty(), test::Patience);
        monitor.stop();
        // A notifier that ended by itself is not told of the monitor's stop.
        QVERIFY(!stopped);
    }

    void aMonitorIsBoundedAndStopsEachNotifierOnce()
    {
        int stops = 0;
        ZIC::NotifierMonitor monitor;
        const auto add = [&] {
            return monitor.add(std::make_shared<ZIC::BroadcastNotifier>(
                "Key", [] { return true; },
                [&](ZIC::StopReason reason) { stops += reason == ZIC::StopReason::MonitorStopped; }));
        };
        for (int count = 0; count < 63; ++count)
            QCOMPARE(add(), AddResult::Accepted);
        // With 63 accepted, the 64th is refused. Its stop callback does not run either, so the
        // count below is 63, and the second stop() adds nothing to it.
        QCOMPARE(add(), AddResult::Full);
        monitor.stop();
        monitor.stop();
        QCOMPARE(stops, 63);
        QCOMPARE(add(), AddResult::Stopped);
    }
};

DROV_TEST_MAIN(TestWaitCenter)
#include "tst_waitcenter.moc"
