/*
 * Checks the two ways a hold on tab widths ends by ticks: its first callback returns false, or its
 * budget runs out.
 */
#include "support/testmain.h"
#include "tabbar/core/tabwidthshold.h"

class TabWidthsHoldTest : public QObject
{
    Q_OBJECT

private slots:
    void timerEndsTheHoldOnceThePointerHasLeft()
    {
        int ticks = 0;
        int releases = 0;
        TabWidthsHold hold([&] { return ++ticks < 2; }, [&] { ++releases; });
        hold.setHeld(true);
        hold.startTimer();

        QTRY_COMPARE(releases, 1);
        QCOMPARE(ticks, 2);
        QVERIFY(!hold.isHeld());
        hold.release();
        QCOMPARE(releases, 1);
    }

    void budgetOfTicksIsSpentOnceForAll()
    {
        TabWidthsHold hold([] { return true; }, [] {});
        hold.setHeld(true);
        // 599 ticks leave the hold standing and the 600th ends it. Holding again refills nothing,
        // so a single further tick ends the second hold.
        for (int tick = 0; tick < 599; ++tick)
            hold.tick();
        QVERIFY(hold.isHeld());
        hold.tick();
        QVERIFY(!hold.isHeld());

        hold.setHeld(true);
        hold.tick();
        QVERIFY(!hold.isHeld());
    }
};

DROV_TEST_MAIN(TabWidthsHoldTest)
#include "tst_tabwidthshold.moc"
