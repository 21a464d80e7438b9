#include "diagnostics/timing/percentilereport.h"
#include "support/recorded.h"
#include "support/testmain.h"

namespace {

ZTimeRecord took(qint64 ms, qint64 modalMs = 0)
{
    return {{1, 1 + ms * perftime::NanosecondsPerMs}, 0, modalMs};
}

QList<QVariantMap> eventsAfterRun(const ZTimeRecords &opens)
{
    PercentileReport report;
    report.add({"openfiletime", "OpenTimes"}, opens);
    report.finish();
    return test::postedEvents("performance_component_p75time");
}

} // namespace

class PercentileReportTest : public QObject
{
    Q_OBJECT

private slots:
    void gathersForADayAndThenReports()
    {
        zrt::ZCommonSettings settings;
        settings.beginGroup("StartupPerf/" + QCoreApplication::applicationName());
        QVERIFY(eventsAfterRun({took(300), took(500), took(0)}).isEmpty());
        QVERIFY(!settings.contains("OpenTimes_modal_dialog"));
        QVERIFY(eventsAfterRun({took(400, 7)}).isEmpty());
        QCOMPARE(settings.value("OpenTimes_modal_dialog").toStringList(), QStringList({"0", "0", "7"}));

        const qint64 firstRun = settings.value("LastTime").toLongLong();
        settings.setValue("LastTime", firstRun - 25 * 3600);
        const QVariantMap event = eventsAfterRun({took(100)}).value(0);
        QCOMPARE(event["openfiletime"], "400");
        QCOMPARE(event["openfiletime_modal_dialog"], "7");
        QCOMPARE(event["openfiletime_p95"], "500");
        QCOMPARE(settings.childKeys(), QStringList{"LastTime"});
        QVERIFY(settings.value("LastTime").toLongLong() >= firstRun);
    }

    // Only the openings get a 95th percentile; a row with nothing stored and nothing new reports nothing, and a day
    // without any measurement starts a new day all the same.
    void reportsEachRowThatHasTimes()
    {
        zrt::ZCommonSettings settings;
        settings.remove("StartupPerf");
        settings.beginGroup("StartupPerf/" + QCoreApplication::applicationName());
        const PercentileRow copy{"copytime", "CopyTimes"};
        const PercentileRow paste{"pastetime", "PasteTimes"};
        const PercentileRow perceived{"perceivedopenfiletime", "PerceivedOpenTimes"};
        const auto run = [&](const ZTimeRecords &copies, const ZTimeRecords &openings) {
            PercentileReport report;
            report.add(copy, copies);
            report.add(paste, {});
            report.add(perceived, openings);
            report.finish();
        };
        const auto aDayLater = [&] { settings.setValue("LastTime", settings.value("LastTime").toLongLong() - 86'400); };
        const int before = test::postedEvents("performance_component_p75time").size();

        run({took(20), took(10)}, {took(30)});
        aDayLater();
        run({}, {});
        const QList<QVariantMap> events = test::postedEvents("performance_component_p75time");
        QCOMPARE(events.size(), before + 1);
        // Of two times the 75th percentile is the greater: the half rounds up.
        QCOMPARE(events.last(), (QVariantMap{{"appname", QCoreApplication::applicationName()},
                                             {"copytime", "20"},
                                             {"copytime_modal_dialog", "0"},
                                             {"perceivedopenfiletime", "30"},
                                             {"perceivedopenfiletime_modal_dialog", "0"},
                                             {"perceivedopenfiletime_p95", "30"},
                                             {"perceivedopenfiletime_p95_modal_dialog", "0"}}));

        aDayLater();
        const qint64 lastReport = settings.value("LastTime").toLongLong();
        run({}, {});
        QCOMPARE(test::postedEvents("performance_component_p75time").size(), before + 1);
        QVERIFY(settings.value("LastTime").toLongLong() >= lastReport + 86'400);
    }
};

DROV_GUI_TEST_MAIN(PercentileReportTest)
#include "tst_percentilereport.moc"
