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
};

DROV_GUI_TEST_MAIN(PercentileReportTest)
#include "tst_percentilereport.moc"
