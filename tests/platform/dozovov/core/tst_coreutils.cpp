/*
 * Compares the answers of the core helpers with fixed ones: feature flags, kinds of path and host,
 * size texts, switch maps and file filters. The slots share only the switches, which the first
 * slot sets and does not put back. That slot must query the flags before it sets any, and Qt Test
 * runs slots in the order of their declaration.
 */
#include "dozovov/core/edition.h"
#include "dozovov/core/fileutils.h"
#include "dozovov/core/urlutils.h"
#include "dozovov/core/zfilefilter.h"
#include "dozovov/plugin/zappcontext.h"
#include "support/switches.h"
#include "support/testmain.h"

using namespace dozovov;

class TestCoreUtils : public QObject
{
    Q_OBJECT

private slots:
    void featuresAreOffUntilConfigured()
    {
        QVERIFY(!isSupported(~quint64(0)));
        test::setSwitches({{"EditionFeatures", QJsonObject{{"flags", "0x40008"}}}});
        QVERIFY(isSupported(FeatureV7Cloud) && isSupported(FeatureEnterprise));
        QVERIFY(!isSupported(FeaturePrivateDeployment));
        // The flags come as hexadecimal text above and as a JSON number here. An answer kept from
        // the earlier queries would fail the next check.
        test::setSwitches({{"EditionFeatures", QJsonObject{{"flags", 0x80}}}});
        QVERIFY(isSupported(FeaturePrivateDeployment));
    }

    void pathsAreClassified()
    {
        QVERIFY(checkIsCloudFile(cloudCacheRoot() + "/1/a.docx"));
        // This path begins with the root's text but names a sibling folder, and the next one
        // leaves the root through "..". A plain prefix comparison would accept both.
        QVERIFY(!checkIsCloudFile(cloudCacheRoot() + "2/a.docx"));
        QVERIFY(!checkIsCloudFile(cloudCacheRoot() + "/../a.docx"));
        QVERIFY(!checkIsCloudFile({}));

        QVERIFY(checkIsArdoOfficeSupport("lumo", "ofd") && checkIsArdoOfficeSupport("lumo", "DOCX"));
        QVERIFY(!checkIsArdoOfficeSupport("lumo", "exe") && !checkIsArdoOfficeSupport("lumo", {}));
        QVERIFY(!checkIsArdoOfficeSupport("other", "docx"));

        QVERIFY(isNetWorkPath("smb://server/a.docx"));
        QVERIFY(isNetWorkPath(R"(\\server\a.docx)"));
        QVERIFY(isNetWorkPath("SFTP://server/a.docx") && isNetWorkPath("davs://server/a.docx"));
        QVERIFY(!isNetWorkPath("/proc/version"));
        // A single slash after the scheme is not enough, and a scheme counts only at the start of
        // the path.
        QVERIFY(!isNetWorkPath("ftp:/server/a.docx") && !isNetWorkPath("/tmp/smb://a.docx"));
    }

    void sizesAreShort()
    {
        // 1536 / 1024 gives 1.5 KB. One byte less than 1 MB is 1023.999 KB, which would round to
        // "1024 KB", so the rounded value has to move up a unit. The LL keeps 5 << 30 from
        // overflowing an int.
        const QList<std::pair<qint64, QString>> cases = {
            {0, "0 B"}, {1023, "1023 B"}, {1536, "1.5 KB"}, {1024 * 1024 - 1, "1 MB"}, {5LL << 30, "5 GB"}};
        for (const auto &[bytes, text] : cases)
            QCOMPARE(convertSpaceSizeToString(bytes), text);
    }

    void domainsMatchByWholeLabels()
    {
        QVERIFY(isTopDomainMatched("Docs.Example.org", "example.org"));
        QVERIFY(isTopDomainMatched("example.org", "example.org"));
        QVERIFY(!isTopDomainMatched("badexample.org", "example.org"));
        // Every string ends with an empty one, and this host even ends with the dot that separates
        // labels, so an empty domain has to be refused explicitly.
        QVERIFY(!isTopDomainMatched("example.org.", ""));
    }

    void domainsKeepNumericHostsWhole_data()
    {
        QTest::addColumn<QString>("url");
        // The number of labels kept from the right: 2 turns a.b.test into b.test, while 0 keeps
        // the whole host.
        QTest::addColumn<int>("levels");
        QTest::addColumn<QString>("domain");
        QTest::newRow("user and port") << "https://example.org@a.b.test:8/x" << 0 << "a.b.test";
        QTest::newRow("labels") << "https://a.b.test/x" << 2 << "b.test";
        QTest::newRow("IPv4") << "http://127.0.0.1/" << 2 << "127.0.0.1";
        // In the short form the last number fills the remaining bytes: 0x7f is 127, and 1 becomes
        // 0.0.1.
        QTest::newRow("IPv4, short and in hex") << "http://0x7f.1/" << 2 << "127.0.0.1";
        QTest::newRow("IPv6 with an IPv4 tail") << "http://[::ffff:10.1.2.3]:80/" << 2 << "::ffff:10.1.2.3";
        // 256 does not fit in a byte, so the host is no address and is cut by labels like a name.
        QTest::newRow("number too large") << "http://256.1.2.3/" << 2 << "2.3";
        QTest::newRow("five numbers") << "http://1.2.3.4.5/" << 2 << "4.5";
        QTest::newRow("letters") << "http://1.2.3.a/" << 3 << "2.3.a";
    }

    void domainsKeepNumericHostsWhole()
    {
        QFETCH(QString, url);
        QFETCH(int, levels);
        QTEST(getDomainFromUrl(url, levels), "domain");
    }

    void switchMapsNest()
    {
        // The value holds the separators & and = as well as %, + and a space. Its text becomes a
        // value of the outer map and is escaped again there, so reading it back takes two passes.
        const QVariantMap inner = {{"file", "/a b/ü&x=100%+.docx"}, {"empty", ""}};
        const QString text = ZAppContext::switchMapToString({{"arguments", ZAppContext::switchMapToString(inner)}});
        QCOMPARE(ZAppContext::stringToSwitchMap(ZAppContext::stringToSwitchMap(text)["arguments"].toString()), inner);
        // Only the first = splits a pair. The empty piece between the two & and the pair without a
        // key are dropped.
        QCOMPARE(ZAppContext::stringToSwitchMap("appId=a=b&&=x"), QVariantMap({{"appId", "a=b"}}));
    }

    void suffixesHaveKinds()
    {
        const ZFileFilter *filter = ZFileFilter::instance();
        QCOMPARE(filter->getFileFilterType("PPTX"), ZFileFilter::Presentation);
        QCOMPARE(filter->getFileFilterType(""), ZFileFilter::Unknown);
        for (const char *shared : {"txt", "xml", "uof"})
            QVERIFY(filter->isSupportExt(ZFileFilter::Writer, shared)
                    && filter->isSupportExt(ZFileFilter::Spreadsheet, shared));
        QVERIFY(filter->isSupportExt(ZFileFilter::Office, "pdf"));
        QVERIFY(!filter->isSupportExt(ZFileFilter::Office, "ofd"));
        QVERIFY(filter->isOdfExt("ODT") && !filter->isSupportExt("odt"));
        QCOMPARE(filter->getAppTypeFromExt("opg"), "opg");

        QCOMPARE(filter->getFileFilter(ZFileFilter::Ofd), "OFD Documents(*.ofd)|*.ofd|OPG Documents(*.opg)|*.opg");
        const QStringList cells = filter->getFileFilter(ZFileFilter::Office).split('|');
        // Names and patterns alternate, so ten cells are five filters and cells[1] holds the first
        // one's patterns.
        QCOMPARE(cells.size(), 10);
        QVERIFY(cells[1].contains("*.docx; ") && cells[1].endsWith("; *.pdf"));

        // Every document's Save As but an OFD document's offers the office kinds, in the toolkit's form alike.
        QCOMPARE(filter->getSaveAsFilter(ZFileFilter::Spreadsheet), filter->getFileFilter(ZFileFilter::Office));
        QCOMPARE(filter->getSaveAsFilter(ZFileFilter::Unknown), filter->getFileFilter(ZFileFilter::Office));
        QCOMPARE(filter->getSaveAsFilter(ZFileFilter::Ofd), filter->getFileFilter(ZFileFilter::Ofd));
        // The last cell has no patterns to pair with and is dropped. "*.*" becomes "*", since the
        // toolkit's form would otherwise miss names without a dot.
        QCOMPARE(ZFileFilter::nameFilters("Texts(*.txt; *.md)|*.txt; *.md|All Files(*.*)|*.*|dangling"),
                 QStringList({"Texts (*.txt *.md)", "All Files (*)"}));
    }
};

DROV_TEST_MAIN(TestCoreUtils)
#include "tst_coreutils.moc"
