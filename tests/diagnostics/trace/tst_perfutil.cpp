#include "support/files.h"
#include "support/peer.h"
#include "support/testmain.h"
#include "util/settings/zdrovsettings.h"

class PerfUtilTest : public QObject
{
    Q_OBJECT

private slots:
    void reportsEachStubOnce_data()
    {
        QTest::addColumn<QVariantMap>("settings");
        QTest::addColumn<QByteArray>("loggedRate");
        QTest::addColumn<int>("events");

        QTest::newRow("default") << QVariantMap() << QByteArray("0.001") << 1;
        QTest::newRow("one in 100") << QVariantMap{{"perf/reportrate", 100}} << QByteArray("0.01") << 1;
        QTest::newRow("unknown rate") << QVariantMap{{"perf/reportrate", 5}} << QByteArray("0") << 0;
        QTest::newRow("off") << QVariantMap{{"enablePerfLog", false}} << QByteArray() << 0;
    }

    void reportsEachStubOnce()
    {
        QFETCH(QVariantMap, settings);
        QFETCH(QByteArray, loggedRate);
        const test::Sandbox sandbox;
        for (auto setting = settings.cbegin(); setting != settings.cend(); ++setting)
            ZDrovCommonSettings().setValue(setting.key(), setting.value());

        const QStringList output = test::Peer::output("peer_perfutil").split('\n');
        QCOMPARE(output.size(), 3);
        const QByteArray log = test::readFile(output[1]);
        QTEST(test::readFile(output[2]).count("zdrovane_startup_perf"), "events");
        if (loggedRate.isEmpty()) {
            QCOMPARE(output[0], "-1 -1");
            QVERIFY(!log.contains("[ZDrovnaePerf]"));
            return;
        }
        QCOMPARE(output[0], "5000000000 2");
        QCOMPARE(log.count("perf_name=Init;"), 1);
        QVERIFY(log.contains("reportrate=" + loggedRate + ';'));
        QVERIFY(log.contains("[ZDrovnaePerf] already existing stubStartData, stubBegin=Init, tag"));
        QVERIFY(log.contains("[ZDrovnaePerf] not stubStartData, stubEnd=Unknown, tag"));
    }
};

DROV_TEST_MAIN(PerfUtilTest)
#include "tst_perfutil.moc"
