/*
 * Checks that a delayed callback posted from another thread runs on the test's own thread, and
 * that cancel() returns true before a callback has run and false afterwards.
 */
#include "support/peer.h"
#include "support/testmain.h"
#include "zbase/zsrawfuture.h"

#include <thread>

class ZsRawFutureTest : public QObject
{
    Q_OBJECT

private slots:
    void runsOnItsApartmentUnlessCancelled()
    {
        bool cancelledRan = false;
        const zs_future_ptr cancelled =
            zs_raw_future::post_delayed([&] { cancelledRan = true; }, zs_apartment::current_thread_apartment(), 0);
        // No event loop has run since the post, so even a delay of 0 is still pending.
        QVERIFY(cancelled->cancel());

        QThread *ranOn = nullptr;
        zs_future_ptr future;
        // The join makes the write to future complete before this thread reads it.
        std::thread([&] {
            future = zs_raw_future::post_delayed([&] { ranOn = QThread::currentThread(); },
                                                 zs_apartment::ui_apartment(), 20);
        }).join();
        QVERIFY(!future->is_completed());
        QTRY_COMPARE_WITH_TIMEOUT(ranOn, thread(), test::Patience);
        QVERIFY(!future->cancel());
        QVERIFY(!cancelledRan);
    }
};

DROV_TEST_MAIN(ZsRawFutureTest)
#include "tst_zsrawfuture.moc"
