#include "diagnostics/timing/zdrovstartupcounter.h"
#include "support/recorded.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "zrt/settings.h"

#include <QElapsedTimer>

namespace {

using Counter = ZDrovStartupCounter;

// The counter measures whole milliseconds of the steady clock, so an interval has to last that long.
void let(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() <= ms) {
    }
}

void time(Counter *counter, Counter::MultiRecordInfoType type, int ms = 2)
{
    counter->multiRecordBegin(type);
    let(ms);
    counter->multiRecordEnd(type);
}

} // namespace

class StartupCounterTest : public QObject
{
    Q_OBJECT

private slots:
    // One run: the counter lives as long as the process.
    void countsTheRendersOfOpenedFilesOnlyAndStoresARunsTimes()
    {
        test::setSwitches({{"DrovStartupInfoCollect", true}});
        Counter *counter = Counter::instance();
        QCOMPARE(counter->getCurrentMultiRecordElapsed(Counter::Copy), -1);
        counter->multiRecordBegin(Counter::Copy);
        counter->multiRecordBegin(Counter::Copy);
        QCOMPARE(counter->getCurrentMultiRecordElapsed(Counter::Copy), -1);
        let(2);
        counter->multiRecordEnd(Counter::Copy);
        QVERIFY(counter->getCurrentMultiRecordElapsed(Counter::Copy) >= 2);

        // The render of a new document is no render of an opened file.
        counter->recordNewFileBegin(Counter::Writer);
        time(counter, Counter::FirstRender);
        QCOMPARE(counter->getCurrentMultiRecordElapsed(Counter::FirstRender), -1);

        // An opening ends the new document's turn; its modal dialog goes with it into the perceived time.
        counter->multiRecordBegin(Counter::OpenFile);
        counter->startModelDialog();
        let(3);
        counter->startModelDialog();
        counter->endModelDialog();
        counter->endModelDialog();
        counter->multiRecordEnd(Counter::OpenFile);
        time(counter, Counter::FirstRender);
        const qint64 open = counter->getCurrentMultiRecordElapsed(Counter::OpenFile);
        QVERIFY(open >= 3);
        QVERIFY(counter->getCurrentMultiRecordElapsed(Counter::PerceivedOpenFile)
                >= open + counter->getCurrentMultiRecordElapsed(Counter::FirstRender));
        time(counter, Counter::Paste);
        counter->multiRecordDiscard(Counter::Paste);
        QCOMPARE(counter->getCurrentMultiRecordElapsed(Counter::Paste), -1);

        // The first run of an application stores its times and reports none; without the launcher's start time no
        // start-up event goes either.
        counter->commit();
        zrt::ZCommonSettings settings;
        settings.beginGroup("StartupPerf/" + QCoreApplication::applicationName());
        QVERIFY(settings.contains("LastTime"));
        QCOMPARE(settings.value("OpenTimes").toStringList(), QStringList{QString::number(open)});
        QVERIFY(settings.value("OpenTimes_modal_dialog").toStringList().value(0).toInt() >= 3);
        QCOMPARE(settings.value("RenderTimes").toStringList().size(), 1);
        QCOMPARE(settings.value("PerceivedOpenTimes").toStringList().size(), 1);
        QCOMPARE(settings.value("CopyTimes").toStringList().size(), 1);
        for (const char *key : {"PasteTimes", "NewfileTimes", "StartupTimes", "RenderTimes_modal_dialog"})
            QVERIFY2(!settings.contains(key), key);
        QVERIFY(test::postedEvents("performance_component_p75time").isEmpty());
        QVERIFY(test::postedEvents("performance_drovane_startuptime").isEmpty());
    }
};

DROV_TEST_MAIN(StartupCounterTest)
#include "tst_startupcounter.moc"
