/*
 * Posts events to the statistics service and reads back what it recorded. The functions share one
 * service instance and its settings, and their order matters: the first expects that no id is
 * stored yet, and the last switches collecting off without switching it on again.
 */
#include "dozovov/stats/zdcinfoc.h"
#include "dozovov/stats/zdcinfocdetail.h"
#include "support/recorded.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "zrt/settings.h"

class TestStatisticsService : public QObject
{
    Q_OBJECT

private slots:
    // A first run stores the installation's id, by which sampling is decided, once the service is made ready; later
    // runs read the same.
    void polishingSettlesTheInstallationsId()
    {
        const QString key = "InfoGUID";
        QVERIFY(zrt::ZCommonSettings().value(key).toString().isEmpty());
        ZDcInfoC::instance()->ensurePolished();
        const QString stored = zrt::ZCommonSettings().value(key).toString();
        QVERIFY(!stored.isEmpty());
        ZDcInfoC::instance()->ensurePolished();
        QCOMPARE(zrt::ZCommonSettings().value(key).toString(), stored);
        QCOMPARE(ZDcInfoCDetail::getGuid(), stored);
    }

    void eventsKeepTheirOrderAndFields()
    {
        QList<QVariantMap> expected;
        for (int i = 0; i < 50; ++i) {
            // A line break, a quote and a non-ASCII letter would each break a record that is not
            // escaped and encoded properly.
            const QString text = QString::number(i) + "\n\"ü";
            // All 50 events are expected back in spite of OneIn1000, so the recorded list must not
            // be thinned by the probability.
            dozovov::postEvent("ordered", {{"text", text}}, ZDcProbability::OneIn1000);
            expected << QVariantMap{{"text", text}};
        }
        QCOMPARE(test::postedEvents("ordered"), expected);
    }

    void theFileIsBounded()
    {
        const QString bulk(100'000, 'x');
        // 80 events of 100,000 characters make 8,000,000, well over the limit checked below, so
        // older ones have to give way.
        for (int i = 0; i < 80; ++i)
            dozovov::postEvent("bulk", {{"text", bulk}});
        QVERIFY(!test::postedEvents("bulk").isEmpty());

        qint64 total = 0;
        // Adds up the whole folder, so data moved to a neighbouring file counts as well.
        for (const QFileInfo &file : QFileInfo(ZDcInfoC::instance()->filePath()).dir().entryInfoList(QDir::Files))
            total += file.size();
        QVERIFY(total < 5'000'000);
    }

    void collectingCanBeSwitchedOff()
    {
        test::setSwitches({{"DisableGlobalInfocollect", true}});
        dozovov::postEvent("unwanted");
        QVERIFY(test::postedEvents("unwanted").isEmpty());
    }
};

DROV_TEST_MAIN(TestStatisticsService)
#include "tst_statisticsservice.moc"
