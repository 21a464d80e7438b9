#include "dozovov/stats/zdcinfoc.h"
#include "support/recorded.h"
#include "support/switches.h"
#include "support/testmain.h"

class TestStatisticsService : public QObject
{
    Q_OBJECT

private slots:
    void eventsKeepTheirOrderAndFields()
    {
        QList<QVariantMap> expected;
        for (int i = 0; i < 50; ++i) {
            const QString text = QString::number(i) + "\n\"ü";
            dozovov::postEvent("ordered", {{"text", text}}, ZDcProbability::OneIn1000);
            expected << QVariantMap{{"text", text}};
        }
        QCOMPARE(test::postedEvents("ordered"), expected);
    }

    void theFileIsBounded()
    {
        const QString bulk(100'000, 'x');
        for (int i = 0; i < 80; ++i)
            dozovov::postEvent("bulk", {{"text", bulk}});
        QVERIFY(!test::postedEvents("bulk").isEmpty());

        qint64 total = 0;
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
