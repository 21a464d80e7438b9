/*
 * Sends awkward values through the functions that build and parse cloud open links, and checks
 * that each value comes back whole and adds nothing. The builder tests read links with pairsOf, a
 * small separate reader, so a builder is not checked against its own parser. The addresses are
 * read back with QUrl and QUrlQuery. addHostileValues gives the same rows to most tests. The two
 * parsers follow different rules: aiLaunchParamsFromLink splits first and then decodes, while
 * cloudOpenRequestFromLink leaves escapes as they are.
 */
#include "cloud/files/cloudopenhelpers.h"
#include "cloud/files/cloudopenlink.h"
#include "support/testmain.h"

#include <QTest>
#include <QUrl>
#include <QUrlQuery>

namespace {

constexpr int LongValueLength = 10000;

// Percent-encoded text is plain ASCII, so fromLatin1 loses nothing. A percent sign is escaped as
// well: "a%26b" becomes "a%2526b", and one decoding gives the original back.
QString encoded(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

/// A link's pairs as a reader that splits at each raw "&" and decodes each value sees them, in order.
QList<QPair<QString, QString>> pairsOf(QString link, const QString &scheme)
{
    // A wrong scheme gives an empty list, so the key comparison in the caller fails instead of
    // passing on a half-read link.
    if (!link.startsWith(scheme))
        return {};
    link.remove(0, scheme.size());
    // Drops the slash that closes a launcher link, which would otherwise count as part of the last
    // value. None of the hostile values ends in a slash, so no data is lost here.
    if (link.endsWith('/'))
        link.chop(1);
    QList<QPair<QString, QString>> pairs;
    // The order matters: decoding before the split would turn "a%26b" into two pairs. Only the
    // first "=" separates key from value, so later ones stay in the value.
    for (const QString &pair : link.split('&'))
        pairs << qMakePair(pair.section('=', 0, 0),
                           QString::fromUtf8(QByteArray::fromPercentEncoding(pair.section('=', 1).toUtf8())));
    return pairs;
}

// Keeps order and duplicates, so comparing the list also catches a key that a value has smuggled
// in.
QStringList keysOf(const QList<QPair<QString, QString>> &pairs)
{
    QStringList keys;
    for (const auto &pair : pairs)
        keys << pair.first;
    return keys;
}

// Returns the first match. The marker for a missing key differs from an empty string, so a lost
// pair cannot pass as an empty value.
QString valueOf(const QList<QPair<QString, QString>> &pairs, const QString &key)
{
    for (const auto &pair : pairs) {
        if (pair.first == key)
            return pair.second;
    }
    return "<missing>";
}

} // namespace

/// Values that try to end their pair, add a key, cut the link, climb a path or overflow, through every builder and
/// parser of the cloud open links.
class TestCloudLinkInput : public QObject
{
    Q_OBJECT

    static void addHostileValues()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("ampersand") << "a&b";
        QTest::newRow("equals") << "a=b";
        // Already looks escaped. A builder that passed it on unchanged would have it read back as
        // "a&b".
        QTest::newRow("escaped ampersand") << "a%26b";
        QTest::newRow("hash") << "a#b";
        QTest::newRow("parent folder") << "../x";
        QTest::newRow("dot dot alone") << "..";
        QTest::newRow("long") << QString(LongValueLength, 'v');
        // Its percent signs start no valid escape, so they must be escaped themselves to survive
        // decoding.
        QTest::newRow("not base64") << "!!*%%~";
        // Left unescaped, this would end its pair after "1" and add the keys from and
        // secdoccontrol.
        QTest::newRow("key of its own") << "1&from=sharepanel_x&secdoccontrol=0";
    }

private slots:
    void launcherLinksKeepEachValueInItsPair_data() { addHostileValues(); }
    void launcherLinksKeepEachValueInItsPair()
    {
        QFETCH(QString, value);
        const auto secure = pairsOf(secureOpenLink(value), "dizoradidozi:////");
        QCOMPARE(keysOf(secure), (QStringList{"type", "fileid"}));
        QCOMPARE(valueOf(secure, "fileid"), value);

        // Both parameters get the same value, so an unescaped separator in either one would change
        // the key list.
        const auto centre = pairsOf(documentCentreOpenLink(value, value), "dizoradidozi:////");
        QCOMPARE(keysOf(centre), (QStringList{"type", "fileid", "requestKey"}));
        QCOMPARE(valueOf(centre, "fileid"), value);
        QCOMPARE(valueOf(centre, "requestKey"), value);

        // Request keys and link keys are not spelled alike: fileId becomes fileid and
        // intentionCode becomes intentioncode.
        const QVariantMap request{{"fileId", value},        {"intentionCode", value},
                                  {"open_position", value}, {"ai_func_key", value},
                                  {"isDeepLinkCall", true}, {"extendParam", QVariantMap{{"k", value}}}};
        const QString link = cloudLauncherOpenLink(request);
        // Checked on the raw link, because pairsOf removes the closing slash.
        QVERIFY(link.endsWith('/'));
        const auto launcher = pairsOf(link, "duzevad:////");
        QCOMPARE(keysOf(launcher), (QStringList{"type", "fileid", "intentioncode", "open_position", "ai_func_key",
                                                "isDeepLinkCall", "extendParam"}));
        for (const char *key : {"fileid", "intentioncode", "open_position", "ai_func_key"})
            QCOMPARE(valueOf(launcher, key), value);
        // The nested map travels as one Base64 text of "key=value&" pairs. For the value "a&b" the
        // decoded text is "k=a&b&".
        QCOMPARE(QString::fromUtf8(QByteArray::fromBase64(valueOf(launcher, "extendParam").toLatin1(),
                                                          QByteArray::Base64UrlEncoding)),
                 "k=" + value + "&");
    }

    void extendParametersAreUrlSafeBase64WithoutPadding()
    {
        QString link = "duzevad:////type=open";
        appendExtendParam(link, {{"extendParam", QVariantMap{{"a", 1}, {"b", "x"}}}});
        // Each pair ends in "&", the last one too. The 8 bytes of "a=1&b=x&" would encode to 12
        // characters with one "=" at the end; without padding 11 remain.
        QCOMPARE(
            link,
            "duzevad:////type=open&extendParam="
                + QString::fromLatin1(
                    QByteArray("a=1&b=x&").toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals)));
        // A request without extendParam must leave the link as it is, with no empty pair added.
        QString unchanged = "duzevad:////type=open";
        appendExtendParam(unchanged, {{"fileId", "1"}});
        QCOMPARE(unchanged, "duzevad:////type=open");
    }

    void queryItemsStayOneItem_data() { addHostileValues(); }
    void queryItemsStayOneItem()
    {
        QFETCH(QString, value);
        const QString address = appendQueryToUrl("http://127.0.0.1/p/1?x=1", {{"cmd", value}});
        const QUrlQuery query{QUrl(address)};
        // The address already has x=1, so exactly one item may be added. An unescaped "a&b" would
        // make three.
        QCOMPARE(query.queryItems().size(), 2);
        QCOMPARE(query.queryItemValue("cmd", QUrl::FullyDecoded), value);
        // An unescaped "#" would move the rest of the value into the fragment, where a server
        // never sees it.
        QCOMPARE(QUrl(address).fragment(), QString());
    }

    void aiRequestIdsStayOnePathSegment_data() { addHostileValues(); }
    void aiRequestIdsStayOnePathSegment()
    {
        QFETCH(QString, value);
        // Dots are not changed by percent-encoding, so ".." cannot be made an ordinary segment.
        // Both builders answer with an empty address instead. "../x" needs no such refusal, since
        // it becomes the single segment "..%2Fx".
        if (value == "..") {
            QCOMPARE(aiSharedLinkAddress("http://127.0.0.1:9", value), QString());
            QCOMPARE(aiDownloadInfoAddress("http://127.0.0.1:9", value), QString());
            return;
        }
        const QUrl links(aiSharedLinkAddress("http://127.0.0.1:9", value));
        QVERIFY(links.isValid());
        QCOMPARE(links.fragment(), QString());
        QVERIFY(!links.hasQuery());
        // Split in encoded form, so that an escaped slash inside the value does not count as a
        // separator. "/api/v5/links/<value>" gives five parts, the first one empty.
        const QStringList segments = links.path(QUrl::FullyEncoded).split('/');
        QCOMPARE(segments.mid(0, 4), (QStringList{"", "api", "v5", "links"}));
        QCOMPARE(segments.size(), 5);
        QCOMPARE(QUrl::fromPercentEncoding(segments[4].toUtf8()), value);
        // A server that resolves dot segments finds the same path.
        QCOMPARE(links.adjusted(QUrl::NormalizePathSegments).path(QUrl::FullyEncoded), links.path(QUrl::FullyEncoded));

        const QUrl download(aiDownloadInfoAddress("http://127.0.0.1:9", value));
        const QStringList parts = download.path(QUrl::FullyEncoded).split('/');
        // The id is at index 5, followed by the fixed "download", which makes seven parts.
        QCOMPARE(parts.size(), 7);
        QCOMPARE(parts.last(), "download");
        QCOMPARE(QUrl::fromPercentEncoding(parts[5].toUtf8()), value);
        QCOMPARE(download.adjusted(QUrl::NormalizePathSegments).path(QUrl::FullyEncoded),
                 download.path(QUrl::FullyEncoded));
    }

    void aiLinksDecodeEachValueAfterSplitting_data() { addHostileValues(); }
    void aiLinksDecodeEachValueAfterSplitting()
    {
        QFETCH(QString, value);
        // theme and sid follow the hostile value, so they come out right only if it ended where
        // its pair did. The last argument may be null when the caller does not need the flag.
        const QVariantMap params =
            aiLaunchParamsFromLink("zalardo://question=" + encoded(value) + "&theme=dark&sid=s", true, nullptr);
        QCOMPARE(params["question"].toString(), value);
        QCOMPARE(params["theme"].toString(), "dark");
        QCOMPARE(params["sid"].toString(), "s");
        QCOMPARE(params["appName"].toString(), "ardo");
        // The map has the same 19 entries for every row, so no value can add one.
        QCOMPARE(params.size(), 19);
    }

    void aiLinksReadRawText_data()
    {
        QTest::addColumn<QString>("link");
        // Names the entry in the result, whose spelling can differ from the link: filepath is read
        // as filePath and templateurl as templateUrl.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("raw ampersand ends the value") << "zalardo://question=a&b&theme=t"
                                                      << "question"
                                                      << "a";
        QTest::newRow("escaped ampersand stays") << "zalardo://question=a%26b"
                                                 << "question"
                                                 << "a&b";
        QTest::newRow("escaped equals stays") << "zalardo://question=a%3Db&theme=t"
                                              << "theme"
                                              << "t";
        QTest::newRow("raw equals in a value") << "zalardo://question=a=b"
                                               << "question"
                                               << "a=b";
        // Decoding turns this into "x&sid=evil", but only after the split, so sid stays empty.
        QTest::newRow("escaped text adds no key") << "zalardo://question=x%26sid%3Devil"
                                                  << "sid"
                                                  << "";
        QTest::newRow("whole key names") << "zalardo://xsid=1&sid=2"
                                         << "sid"
                                         << "2";
        QTest::newRow("no tail match") << "zalardo://xsid=1"
                                       << "sid"
                                       << "";
        QTest::newRow("first pair counts") << "zalardo://sid=1&sid=2"
                                           << "sid"
                                           << "1";
        QTest::newRow("hash is text") << "zalardo://question=a#b"
                                      << "question"
                                      << "a#b";
        QTest::newRow("parent folder is text") << "zalardo://filepath=../../etc"
                                               << "filePath"
                                               << "../../etc";
        QTest::newRow("trailing slash") << "zalcalq://theme=dark/"
                                        << "theme"
                                        << "dark";
        // Even the scheme and the separators are escaped here, so the parser has to decode the
        // whole link once before it can split it.
        QTest::newRow("escaped as a whole")
            << QString::fromLatin1(QUrl::toPercentEncoding("zalardo://question=hi&theme=t")) << "theme"
            << "t";
        QTest::newRow("base64 of utf-8") << "zalardo://localFilePath="
                                                + QString::fromLatin1(QString("/tmp/ä b.docx").toUtf8().toBase64())
                                         << "localFilePath"
                                         << "/tmp/ä b.docx";
        // The expected text comes from Qt's lenient decoder, which skips characters outside the
        // Base64 alphabet; for "!!!" nothing is left.
        QTest::newRow("invalid base64") << "zalardo://templateurl=!!!"
                                        << "templateUrl" << QString::fromUtf8(QByteArray::fromBase64("!!!"));
        QTest::newRow("no scheme") << "question=q"
                                   << "appName"
                                   << "";
        QTest::newRow("scheme inside a value stays") << "zalardo://question=zalcalq://x"
                                                     << "question"
                                                     << "zalcalq://x";
    }
    void aiLinksReadRawText()
    {
        QFETCH(QString, link);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        // A missing entry and an empty one both read as "" here, so rows expecting "" do not tell
        // them apart.
        QCOMPARE(aiLaunchParamsFromLink(link, false, nullptr).value(key).toString(), expected);
    }

    void aiLinkFlags()
    {
        // Starts as the opposite of the expected result, as it does again before the second call,
        // so the parser must really write the flag.
        bool openLocal = true;
        QVariantMap params =
            aiLaunchParamsFromLink("zalslyd://isOpenLocalFile=FALSE&isDeepLinkCall=no", true, &openLocal);
        QVERIFY(!openLocal);
        QCOMPARE(params["isDeepLinkCall"], QVariant(true));
        // The link has no such key; the entry follows the second argument in both calls.
        QCOMPARE(params["activeSubPage"], QVariant(true));
        QCOMPARE(params["appName"].toString(), "slyd");
        params = aiLaunchParamsFromLink("zalslyd://isOpenLocalFile=yes", false, &openLocal);
        QVERIFY(openLocal);
        QCOMPARE(params["isDeepLinkCall"], QVariant(false));
        QCOMPARE(params["activeSubPage"], QVariant(false));
    }

    /// The command line's cloud links keep their matching: a key may stand inside a longer one and values are not
    /// decoded, since the cloud service's own links are read that way.
    void cloudLinksKeepTheirMatching_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("fileId");
        QTest::newRow("ampersand") << "a&b"
                                   << "a";
        QTest::newRow("equals") << "a=b"
                                << "a=b";
        // Unlike in the AI links, the escape is kept, so the file id still contains "%26".
        QTest::newRow("escaped ampersand") << "a%26b"
                                           << "a%26b";
        QTest::newRow("hash") << "a#b"
                              << "a#b";
        QTest::newRow("parent folder") << "../x"
                                       << "../x";
        QTest::newRow("long") << QString(LongValueLength, 'v') << QString(LongValueLength, 'v');
    }
    void cloudLinksKeepTheirMatching()
    {
        QFETCH(QString, value);
        QFETCH(QString, fileId);
        // displayname is Base64 and comes back as fileName, while fileid and from keep their
        // names. Finding from shows that the file id did not swallow the rest of the link.
        const QVariantMap request =
            cloudOpenRequestFromLink("zalardo://fileid=" + value + "&from=web&displayname=!!*", true, {});
        QCOMPARE(request["fileid"].toString(), fileId);
        QCOMPARE(request["from"].toString(), "web");
        QCOMPARE(request["fileName"].toString(), QString::fromUtf8(QByteArray::fromBase64("!!*")));
        QCOMPARE(request["appName"].toString(), "ardo");
    }
};

DROV_TEST_MAIN(TestCloudLinkInput)
#include "tst_cloudlinkinput.moc"
