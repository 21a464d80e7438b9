/*
 * Compares the functions that sort cloud document addresses, and the one that completes an
 * address's query, with tables of expected results. The server hosts set in initTestCase are those
 * that the rows use, so it has to run before any row means anything. Each data function fills the
 * columns that the test of the same name fetches, and the last tests call the functions directly.
 */
#include "cloud/files/clouddocsaddresses.h"
#include "support/remoteconfig.h"
#include "support/shell/shellapplication.h"
#include "support/switches.h"
#include "support/testmain.h"

#include <QUrlQuery>

namespace {

// The rows for the own and the foreign new file share this query, so that the host alone decides
// between them.
const QString NewFile =
    QStringLiteral("from=createfile-pc-ardo-1&source=plexa-promotion3&newFile=true&createDirect=true");

} // namespace

/// Which addresses are the cloud documents', and how their address is completed.
class TestCloudDocsAddresses : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The rows depend on these three hosts: docs and home serve documents, and root is the
        // domain that share links are measured against.
        test::setSwitches({{"Servers", QJsonObject{{"home", "https://home.example.org/home"},
                                                   {"nimbra_api_spec", "https://docs.example.org/docs"},
                                                   {"root", "https://example.org"}}}});
        // A failure here makes QtTest skip the tests, rather than report each row as wrong for
        // want of the group.
        QVERIFY(test::deliverRemoteGroup(61636, {{"cloudDocsPageEnable", true}}));
    }

    void documentAddresses_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("document");
        QTest::addColumn<bool>("container");
        QTest::addColumn<bool>("homeOrNew");

        QTest::newRow("a document") << "https://docs.example.org/p/Ab3" << true << true << false;
        QTest::newRow("a link on the home domain") << "https://home.example.org/l/x9?from=a" << true << true << false;
        // The document and container answers part here: an id with a hyphen is no document, yet
        // its /p/ path still goes to the container.
        QTest::newRow("a hyphen in the id") << "https://docs.example.org/p/Ab-3" << false << true << false;
        QTest::newRow("an encoded slash") << "https://docs.example.org/p/a%2Fb" << false << true << false;
        // Nothing after /p/ still counts as a document, so callers cannot take a match as proof of
        // an id.
        QTest::newRow("an empty id") << "https://docs.example.org/p/" << true << true << false;
        QTest::newRow("another path") << "https://docs.example.org/q/Ab3" << false << false << false;
        QTest::newRow("the home page") << "https://docs.example.org/" << false << false << true;
        // The one row for which all three answers are true: a new file is a document as well as a
        // home-or-new address.
        QTest::newRow("the new file") << "https://docs.example.org/new?" + NewFile << true << true << true;
        QTest::newRow("a foreign new file") << "https://evil.test/new?" + NewFile << false << false << false;
        QTest::newRow("a foreign document") << "https://evil.test/p/Ab3" << false << false << false;
        // The configured host is only the beginning of this one, so a comparison by prefix would
        // wrongly accept it.
        QTest::newRow("a look-alike host") << "https://docs.example.org.evil.test/p/Ab3" << false << false << false;
        QTest::newRow("empty") << "" << false << false << false;
        QTest::newRow("a control character") << "https://docs.example.org/p/A\x01" << false << true << false;
    }

    void documentAddresses()
    {
        QFETCH(QString, url);
        QFETCH(bool, document);
        QFETCH(bool, container);
        QFETCH(bool, homeOrNew);
        QCOMPARE(isCloudDocsDocumentUrl(url), document);
        QCOMPARE(shouldUseCloudDocsContainer(url), container);
        QCOMPARE(isCloudDocsHomeOrNewFileUrl(url), homeOrNew);
    }

    void shareLinks_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("shareLink");
        QTest::newRow("the root host") << "https://example.org/l/Ab3" << true;
        QTest::newRow("below the root host") << "https://docs.example.org/docs/p/Ab3" << true;
        QTest::newRow("no document") << "https://docs.example.org/home" << false;
        // These two rows hold the root host outside the host part, where a plain search of the
        // whole text would find it.
        QTest::newRow("the root host in the path") << "https://evil.test/example.org/l/Ab3" << false;
        QTest::newRow("the root host in the query") << "https://evil.test/l/x?example.org" << false;
        // The name ends in "example.org" but without a dot before it, so it is another domain and
        // not one below the root.
        QTest::newRow("a suffix that is no label") << "https://badexample.org/l/Ab3" << false;
        QTest::newRow("empty") << "" << false;
    }

    void shareLinks()
    {
        QFETCH(QString, url);
        QFETCH(bool, shareLink);
        QCOMPARE(isCloudDocsShareLink(url), shareLink);
    }

    void theQueryIsCompleted()
    {
        // Taken before the call, so that the start time added by it cannot be earlier.
        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        const QUrlQuery empty(QUrl(appendCloudDocsUrlQuery("https://docs.example.org/p/A?from=&x=1", "docArea")));
        const auto items = empty.queryItems();
        // The two given items stay in place, and two are added: an empty "from" is not overwritten
        // but followed by from=unknown, and "docArea" is not used.
        QCOMPARE(items.size(), 4);
        QCOMPARE(items[0], qMakePair(QString("from"), QString()));
        QCOMPARE(items[1], qMakePair(QString("x"), QString("1")));
        QCOMPARE(items[2], qMakePair(QString("from"), QString("unknown")));
        QCOMPARE(items[3].first, QString("startTime"));
        QVERIFY(items[3].second.toLongLong() >= before);

        // With both items present the address comes back character for character, its old start
        // time 5 included.
        QCOMPARE(appendCloudDocsUrlQuery("https://docs.example.org/p/A?from=menu&startTime=5", "docArea"),
                 QString("https://docs.example.org/p/A?from=menu&startTime=5"));
        const QUrlQuery added(QUrl(appendCloudDocsUrlQuery("https://docs.example.org/p/A", "docArea")));
        QCOMPARE(added.queryItemValue("from"), QString("docArea"));
        // A value with the query's own delimiters stays one value, and so do the address's escaped ones.
        const QUrlQuery odd(QUrl(appendCloudDocsUrlQuery("https://docs.example.org/p/A?x=a%26y%3D1%23z", "a&b=c#d")));
        // The three are x, from and startTime. Were the & in "a&b=c#d" not escaped, the count
        // would be higher, and an unescaped # would cut the query off.
        QCOMPARE(odd.queryItems(QUrl::FullyDecoded).size(), 3);
        QCOMPARE(odd.queryItemValue("x", QUrl::FullyDecoded), QString("a&y=1#z"));
        QCOMPARE(odd.queryItemValue("from", QUrl::FullyDecoded), QString("a&b=c#d"));
        // Input that cannot be completed comes back as given: the empty text, and an address whose
        // bracket is not closed.
        QCOMPARE(appendCloudDocsUrlQuery("", "docArea"), QString());
        QCOMPARE(appendCloudDocsUrlQuery("http://[x", "docArea"), QString("http://[x"));
    }

    void withoutTheModuleNoOnlineDocument() { QVERIFY(!createOnlineDocByAppName("ardo", "menu", "tab", "")); }
};

DROV_APP_TEST_MAIN(TestCloudDocsAddresses, test::ShellApplication)
#include "tst_clouddocsaddresses.moc"
