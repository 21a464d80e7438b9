/*
 * Runs morphs on a small recording target and checks its values, its direction and the order of
 * its events and callbacks. Each test makes targets of its own on the one manager that the test
 * object holds, starts runs by property name, and then either lets the event loop advance them or
 * stops them by hand. The target puts start events, end events and callbacks into a single log, so
 * a comparison of that list also checks their order.
 */
#include "dozovov/morph/zmorphmanager.h"
#include "dozovov/morph/zmorphsupport.h"
#include "support/peer.h"
#include "support/testmain.h"

namespace {

// One hour in milliseconds: such a run cannot end by itself within a test, so its end can only
// come from a stop.
constexpr int Endless = 3'600'000;
const QString Name = QStringLiteral("width");

struct Target : ZMorphSupport
{
    Target(ZMorphManager *manager, BoundType bound)
        : manager(manager)
    {
        addMorphProperty(Name, bound);
    }

    ZMorphManager *relativeMorphManager() const override { return manager; }
    // Only updates append here, so an empty list means that no step has arrived yet.
    void updateForMorphing(const QStringList &) override { values << morphValue(Name); }
    void morphStartEvent(const QString &, bool forward) override { log << (forward ? "start+" : "start-"); }
    void morphEndEvent(const QString &, bool forward) override { log << (forward ? "end+" : "end-"); }

    ZMorphOption option(int durationMs, bool restart, const QString &mark = "done")
    {
        // The callback holds a bare pointer to the target, so it must not be called once the
        // target is gone.
        return {durationMs, QEasingCurve::OutSine, restart, [this, mark] { log << mark; }};
    }

    ZMorphManager *manager;
    QList<double> values;
    QStringList log;
};

} // namespace

class tst_Morph : public QObject
{
    Q_OBJECT

    ZMorphManager m_manager;

private slots:
    void runStepsToItsEndAndReports()
    {
        Target target(&m_manager, ZMorphSupport::RestsAtOne);
        QCOMPARE(target.morphValue(Name), 1.0);
        QVERIFY(target.runMorphForward(Name, target.option(300, true)));
        // A restarted forward run puts the value at 0.0 at once, before the event loop has turned.
        QCOMPARE(target.morphValue(Name), 0.0);
        QTRY_VERIFY_WITH_TIMEOUT(!target.isMorphRunning(Name), test::Patience);
        QCOMPARE(target.log, (QStringList{"start+", "end+", "done"}));
        QVERIFY(std::is_sorted(target.values.begin(), target.values.end()));
        QCOMPARE(target.values.last(), 1.0);
    }

    void runGoesOnFromThePresentOrForcedValue()
    {
        Target target(&m_manager, ZMorphSupport::RestsAtZero);
        target.runMorphForward(Name, target.option(Endless, true, "first"));
        target.forceMorphProgress(Name, 0.6);
        QTRY_VERIFY_WITH_TIMEOUT(!target.values.isEmpty(), test::Patience);
        // A few milliseconds of an hour add almost nothing to the forced 0.6; the upper bound
        // shows that the run went on from there and did not jump.
        QVERIFY(target.values.last() >= 0.6 && target.values.last() < 0.7);

        target.runMorphBackward(Name, target.option(Endless, false, "second"));
        QCOMPARE(target.morphValue(Name), target.values.last());
        QCOMPARE(target.morphDirection(Name), QAbstractAnimation::Backward);
        target.stopMorph(Name, true);
        QCOMPARE(target.morphValue(Name), 0.0);
        // The replaced run calls back without an end event, and does so before the new run starts.
        // The stop with true then ends the second run in full: value 0.0, end event, callback.
        QCOMPARE(target.log, (QStringList{"start+", "first", "start-", "end-", "second"}));

        target.forceMorphProgress(Name, 7.0);
        // A forced value beyond the range is held at its limit, here 7.0 at 1.0.
        QCOMPARE(target.morphValue(Name), 1.0);
    }

    void stoppedRunReportsNothing()
    {
        Target target(&m_manager, ZMorphSupport::RestsAtZero);
        target.runMorphForward(Name, target.option(Endless, false));
        target.stopMorph(Name, false);
        QVERIFY(!target.isMorphRunning(Name));
        QCOMPARE(target.log, QStringList{"start+"});
    }

    void runThatCannotTakePlaceStillCallsBack()
    {
        Target target(nullptr, ZMorphSupport::RestsAtZero);
        QVERIFY(!target.runMorphForward(Name, target.option(Endless, false)));
        // Without a manager the call returns false, yet the value goes to its end and the events
        // and the callback come at once. An unknown name brings the callback alone.
        QCOMPARE(target.morphValue(Name), 1.0);
        QVERIFY(!target.runMorphForward("unknown", target.option(Endless, false, "declined")));
        QCOMPARE(target.log, (QStringList{"start+", "end+", "done", "declined"}));
    }

    void callBackMayDestroyTargets()
    {
        auto first = std::make_unique<Target>(&m_manager, ZMorphSupport::RestsAtZero);
        auto second = std::make_unique<Target>(&m_manager, ZMorphSupport::RestsAtZero);
        int calls = 0;
        // The callback destroys the targets whose runs are still being served. Three runs share
        // it, two of them on the first target, and the two left over must not call it again.
        const ZMorphOption destroyBoth(0, QEasingCurve::Linear, true, [&] {
            ++calls;
            first.reset();
            second.reset();
        });
        first->addMorphProperty("height", ZMorphSupport::RestsAtZero);
        first->runMorphForward("height", destroyBoth);
        first->runMorphForward(Name, destroyBoth);
        second->runMorphForward(Name, destroyBoth);
        QTRY_VERIFY_WITH_TIMEOUT(!first, test::Patience);
        QCOMPARE(calls, 1);
    }
};

DROV_TEST_MAIN(tst_Morph)
#include "tst_morph.moc"
