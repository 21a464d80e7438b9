/*
 * Checks how a link from the cloud service turns into the request map that opens a file, and how a
 * listed file gets such a link. Each case goes through decode(), which hands one link to
 * cloudOpenRequestFromLink() and returns the map, of which the slots compare single keys. Besides
 * the values, the slots pin down which keys exist at all, since some are present but empty while
 * others must be missing. The round trip starts from cloudFileLink() and reads its result back. No
 * state passes from one slot to another.
 */
#include "cloud/files/cloudopenlink.h"
#include "support/testmain.h"
#include "zrt/product.h"

#include <QTest>

namespace {

// Works on the UTF-8 bytes, the form in which the links carry displayname and deviceName.
// "Präsentation 1.xlsx" has 19 characters but 20 bytes, so its code is 28 characters long and ends
// in one "=", which then stands inside a link value.
QString base64(const QString &text)
{
    return QString::fromLatin1(text.toUtf8().toBase64());
}

// The defaults treat the link as the last one and leave the switches as they come, so a case names
// only what it varies.
QVariantMap decode(const QString &link, bool last = true, const CloudOpenLinkSwitches &switches = {})
{
    return cloudOpenRequestFromLink(link, last, switches);
}

} // namespace

class TestCloudOpenLink : public QObject
{
    Q_OBJECT

private slots:
    void readsTheLinkOfTheCloudService()
    {
        const QVariantMap request =
            decode("zalcalq://fileid=12&displayname=" + base64("Präsentation 1.xlsx") + "&fver=3&from=clouddriver");
        QCOMPARE(request["fileid"].toString(), "12");
        QCOMPARE(request["fileName"].toString(), "Präsentation 1.xlsx");
        QCOMPARE(request["appName"].toString(), "calq");
        QCOMPARE(request["csource"].toString(), "cmdline");
        QCOMPARE(request["from"].toString(), "clouddriver");
        QCOMPARE(request["fver"].toULongLong(), 3u);
        QCOMPARE(request["activeSubPage"].toBool(), true);
        // Keys that the link lacks are there, empty.
        for (const char *key : {"sid", "cid", "historyid", "permission", "process", "apply", "openType"})
            QVERIFY2(request.contains(key) && request[key].toString().isEmpty(), key);
        // These must be missing, not empty. The key is the message of QVERIFY2, as a failure in
        // the loop would otherwise not tell which one it was.
        for (const char *key : {"linkId", "isDeepLinkCall", "app", "pos_param", "zmkuid", "source", "relayBrand"})
            QVERIFY2(!request.contains(key), key);
    }

    // Qt Test runs the _data slot first and then the slot of the same name once for each row.
    void schemesGiveTheApplication_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("appName");
        QTest::newRow("writer") << "zalardo://fileid=1"
                                << "ardo";
        QTest::newRow("presentation") << "zalslyd://fileid=1"
                                      << "slyd";
        QTest::newRow("pdf") << "zalpdf://fileid=1" << zrt::componentTypeName(zrt::ComponentPdf);
        // The scheme is compared with its case, so this row gets no application. The fileid is
        // still read, with a foreign scheme or with none.
        QTest::newRow("case matters") << "ZALARDO://fileid=1"
                                      << "";
        QTest::newRow("none") << "fileid=1"
                              << "";
    }
    void schemesGiveTheApplication()
    {
        QFETCH(QString, link);
        QFETCH(QString, appName);
        const QVariantMap request = decode(link);
        QCOMPARE(request["appName"].toString(), appName);
        QCOMPARE(request["fileid"].toString(), "1");
    }

    // A listed cloud file's link reads back as the request that opens it in the page of its application.
    void aListedFileGetsTheLinkOfItsApplication_data()
    {
        QTest::addColumn<QString>("appName");
        QTest::addColumn<QString>("opensIn");
        for (const char *name : {"ardo", "calq", "slyd"})
            QTest::newRow(name) << name << name;
        const QString pdf = zrt::componentTypeName(zrt::ComponentPdf);
        QTest::newRow("pdf") << pdf << pdf;
        // The one row where the two columns differ: the link for "ofd" reads back with the PDF
        // name.
        QTest::newRow("ofd, without a scheme") << "ofd" << pdf;
    }
    void aListedFileGetsTheLinkOfItsApplication()
    {
        QFETCH(QString, appName);
        QFETCH(QString, opensIn);
        // The id holds "&" and "=" on purpose. cloudFileLink() escapes them and the reading side
        // leaves the escapes alone, so the id comes back as "12%26x%3D1". Unescaped, it would read
        // as 12 followed by a parameter x.
        const QVariantMap request = decode(cloudFileLink("12&x=1", "Plan & Co.docx", appName));
        QCOMPARE(request["appName"].toString(), opensIn);
        QCOMPARE(request["fileid"].toString(), "12%26x%3D1");
        QCOMPARE(request["fileName"].toString(), "Plan & Co.docx");
        QVERIFY(!request.contains("x"));
    }

    void valuesAreConverted_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value");
        // Text becomes a bool as QVariant does it: empty, "0" and "false" in any case are false,
        // and other text is true, even "no".
        QTest::newRow("no is true") << "byLink=no"
                                    << "byLink" << QVariant(true);
        QTest::newRow("0 is false") << "byLink=0"
                                    << "byLink" << QVariant(false);
        QTest::newRow("FALSE is false") << "byLink=FALSE"
                                        << "byLink" << QVariant(false);
        QTest::newRow("empty is false") << "byLink="
                                        << "byLink" << QVariant(false);
        QTest::newRow("fromstartpage") << "fromstartpage=1"
                                       << "fromStartPage" << QVariant(true);
        // A number must convert as a whole. "3a" gives 0, not 3, and "-1" gives 0 instead of
        // wrapping round to a huge unsigned value.
        QTest::newRow("fver not a number") << "fver=3a"
                                           << "fver" << QVariant(quint64(0));
        QTest::newRow("fver negative") << "fver=-1"
                                       << "fver" << QVariant(quint64(0));
        QTest::newRow("secdoccontrol") << "secdoccontrol=1"
                                       << "secdoccontrol" << QVariant(quint64(1));
        QTest::newRow("deep link") << "isDeepLinkCall=true"
                                   << "isDeepLinkCall" << QVariant(true);
        QTest::newRow("intention") << "intentioncode=ai"
                                   << "intentionCode" << QVariant("ai");
        QTest::newRow("R") << "R=p3"
                           << "pos_param" << QVariant("p3");
        QTest::newRow("linkId") << "linkId=L9"
                                << "linkId" << QVariant("L9");
        // The values are not decoded, and a key is found inside a longer name.
        QTest::newRow("escapes stay") << "from=a%26b"
                                      << "from" << QVariant("a%26b");
        // The first match counts: "sid=" is found within "xsid=5", so the result is 5 and the
        // later sid=6 has no effect.
        QTest::newRow("unanchored") << "xsid=5&sid=6"
                                    << "sid" << QVariant("5");
    }
    void valuesAreConverted()
    {
        QFETCH(QString, query);
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        const QVariantMap request = decode("zalardo://fileid=1&" + query);
        QCOMPARE(request.value(key), value);
    }

    // Unlike byLink, which stays in the map as false, these two drop out. The empty linkId must
    // also not swallow the parameter that follows it.
    void emptyOrFalseOptionalKeysStayOut()
    {
        const QVariantMap request = decode("zalardo://linkId=&isDeepLinkCall=0&fileid=2");
        QVERIFY(!request.contains("linkId"));
        QVERIFY(!request.contains("isDeepLinkCall"));
        QCOMPARE(request["fileid"].toString(), "2");
    }

    // By default enterreadingmode is held back and the other two pass; the flipped switches
    // reverse all three, so each key is seen in both states. Note that aiTrain arrives under the
    // name loadAiTrain.
    void switchesGateTheirKeys()
    {
        const QString link = "zalardo://fileid=1&enterreadingmode=1&aiTrain=1&pageIdxInfo=4";
        const QVariantMap defaults = decode(link);
        QVERIFY(!defaults.contains("enterreadingmode"));
        QCOMPARE(defaults["loadAiTrain"].toBool(), true);
        QCOMPARE(defaults["pageIdxInfo"].toString(), "4");

        const QVariantMap flipped = decode(link, true, {true, false, false});
        QCOMPARE(flipped["enterreadingmode"].toBool(), true);
        QVERIFY(!flipped.contains("loadAiTrain"));
        QVERIFY(!flipped.contains("pageIdxInfo"));
    }

    // With this source the device keys are taken over. relayBrand is not in the link, yet it is in
    // the map with an empty value, while a plain link leaves it out.
    void relayLinksCarryTheDevice()
    {
        const QVariantMap request = decode("zalardo://fileid=1&source=WorkArea_Relay&appId=a&userId=u&deviceId=d"
                                           "&deviceName="
                                           + base64("Laptop") + "&uuid=x&type=1&ftype=docx");
        QCOMPARE(request["source"].toString(), "WorkArea_Relay");
        QCOMPARE(request["deviceName"].toString(), "Laptop");
        QCOMPARE(request["ftype"].toString(), "docx");
        QCOMPARE(request["userId"].toString(), "u");
        QVERIFY(request.contains("relayBrand"));
        QVERIFY(request["relayBrand"].toString().isEmpty());
    }

    // uuid depends on the rest of the link: source=wiki or no source drops it, openardo_mode lets
    // it through. The last link has no channels, and no empty entry is made for it.
    void otherRoutes()
    {
        const QVariantMap wiki = decode("zalardo://fileid=1&source=wiki&uuid=x");
        QCOMPARE(wiki["source"].toString(), "wiki");
        QVERIFY(!wiki.contains("uuid"));

        const QVariantMap plain = decode("zalardo://fileid=1&uuid=x&channels=c");
        QVERIFY(!plain.contains("uuid") && !plain.contains("channels"));

        const QVariantMap mode = decode("zalardo://fileid=1&uuid=x&openardo_mode=m");
        QCOMPARE(mode["openardo_mode"].toString(), "m");
        QCOMPARE(mode["uuid"].toString(), "x");
        QVERIFY(!mode.contains("channels"));
    }

    void onlyTheLastLinkIsActive() { QCOMPARE(decode("zalardo://fileid=1", false)["activeSubPage"].toBool(), false); }

    // Whatever the input, the map keeps its fixed parts: csource and a fileid entry are there even
    // for an empty link.
    void badInputDecodesWithoutHarm_data()
    {
        QTest::addColumn<QString>("link");
        QTest::newRow("hash and dots") << "zalardo://fileid=../../etc#x&displayname=%%%";
        QTest::newRow("long value") << "zalardo://fileid=" + QString(10000, 'a');
        QTest::newRow("invalid base64") << "zalardo://fileid=1&displayname=@@@=";
        QTest::newRow("empty") << "";
        QTest::newRow("only separators") << "&&==&";
    }
    void badInputDecodesWithoutHarm()
    {
        QFETCH(QString, link);
        const QVariantMap request = decode(link);
        QCOMPARE(request["csource"].toString(), "cmdline");
        QVERIFY(request.contains("fileid"));
    }
};

// The class has Q_OBJECT in a source file, so the output of moc is included below, once the class
// is complete.
DROV_TEST_MAIN(TestCloudOpenLink)
#include "tst_cloudopenlink.moc"
