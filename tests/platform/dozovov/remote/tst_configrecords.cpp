/*
 * Stores configuration texts and checks the records that queries make of them. The tag of each
 * table row also serves as the configuration name, so every row has a key of its own and cannot
 * pick up the value of another.
 */
#include "dozovov/remote/zxconfighelper.h"
#include "support/testmain.h"
#include "zrt/zcc.h"

class TestConfigRecords : public QObject
{
    Q_OBJECT

private slots:
    void aRecordIsValidOnlyWithTheAddressItLeadsTo_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("link");

        QTest::newRow("with a link") << QVariant("{\"link\": \"https://example.invalid/tips\", \"title\": \"Tips\"}")
                                     << true << "https://example.invalid/tips";
        QTest::newRow("without") << QVariant("{\"title\": \"Tips\"}") << false << "";
        QTest::newRow("not an object") << QVariant("[\"https://example.invalid\"]") << false << "";
        QTest::newRow("not JSON") << QVariant("{link") << false << "";
        QTest::newRow("missing") << QVariant() << false << "";
    }

    void aRecordIsValidOnlyWithTheAddressItLeadsTo()
    {
        QFETCH(QVariant, stored);
        QFETCH(bool, valid);
        const QString name = QTest::currentDataTag();
        // An invalid variant stands for a configuration that was never stored, so nothing is
        // written for it.
        if (stored.isValid())
            QVERIFY(zrt::zcc::setValue(ZxConfigHelper::configKey(name), stored));

        const QSharedPointer<ZxGroundInfo> record = ZxConfigHelper::instance()->queryConfigInfo(name);
        // Even missing or malformed text yields a record object; whether it can be used is told by
        // isValid, not by a null pointer.
        QVERIFY(record);
        QCOMPARE(record->isValid(), valid);
        QTEST(record->linkText(), "link");
    }
};

DROV_TEST_MAIN(TestConfigRecords)
#include "tst_configrecords.moc"
