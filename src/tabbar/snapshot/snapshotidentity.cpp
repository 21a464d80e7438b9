#include "snapshotidentity.h"

#include "backup/zdrovworkarearecords.h"
#include "diagnostics/trace/zperfscope.h"
#include "snapshotlog.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QUrl>

namespace {

constexpr char IdTag[] = "_makeSnapshotIdFrom";
constexpr int HttpPort = 80;
constexpr int HttpsPort = 443;

// An address as its page shows it, which earlier runs kept and made their ids of, in one spelling of each page: a
// host's closing dot and the port that its scheme takes anyway name no other page than the address without them.
QString shownAddress(QUrl url)
{
    const QString host = url.host(QUrl::FullyEncoded);
    if (host.endsWith(QLatin1Char('.')))
        url.setHost(host.chopped(1), QUrl::StrictMode);
    const int schemePort =
        url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? HttpsPort : HttpPort;
    if (url.port() == schemePort)
        url.setPort(-1);
    return url.toString();
}

} // namespace

QString _sha1Hex(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
}

bool _isHttpUrl(const QString &text)
{
    return text.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
           || text.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

QString _normalizeSnapshotUrl(const QString &text)
{
    QString url = text;
    if (!url.startsWith(QLatin1String("http"), Qt::CaseInsensitive)) {
        // Greedy on the left, so the last address in the text is taken.
        static const QRegularExpression embedded(QStringLiteral("^.*(https?:\\/\\/[\\w|\\.|\\/]+).*$"));
        const QRegularExpressionMatch match = embedded.match(url);
        if (!match.hasMatch() || match.capturedTexts().size() != 2)
            return {};
        url = match.captured(1);
    }
    const int query = url.indexOf(QLatin1Char('?'));
    if (query >= 0)
        url.truncate(query);
    if (url.endsWith(QLatin1Char('/')))
        url.chop(1);
    return url;
}

QString _makeSnapshotIdFrom(const ZDrovWorkAreaRecoverItem &item)
{
    ZPerfScope perf("_makeSnapshotIdFrom");
    if (!item.path.isEmpty()) {
        const QString id = _sha1Hex(item.path.toUtf8());
        logSnapshotInfo(QString("Make uid by filePath=%1, uid=%2.").arg(item.path, id), IdTag);
        return id;
    }
    // A page's address is kept written in full, and was kept as the page showed it, with a space where it has "%20":
    // both are one address, as is a link that names the page in another spelling.
    QString address = item.extraData.value("url").toString();
    if (const QUrl shown(address); _isHttpUrl(address) && shown.isValid())
        address = shownAddress(shown);
    const QString url =
        _normalizeSnapshotUrl(address.toLower()).replace(QLatin1String("/view/p/"), QLatin1String("/p/"));
    if (!url.isEmpty()) {
        const QString id = _sha1Hex(url.toUtf8());
        logSnapshotInfo(QString("Make uid by url=%1, uid=%2.").arg(url, id), IdTag);
        return id;
    }
    if (!item.name.isEmpty()) {
        const QString id = _sha1Hex(item.name.toUtf8());
        logSnapshotInfo(QString("Make uid by title=%1, uid=%2.").arg(item.name, id), IdTag);
        return id;
    }
    return {};
}
