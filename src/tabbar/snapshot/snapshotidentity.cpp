#include "snapshotidentity.h"

#include "backup/zdrovworkarearecords.h"
#include "diagnostics/trace/zperfscope.h"
#include "snapshotlog.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QUrl>

namespace {

constexpr char IdTag[] = "_makeSnapshotIdFrom";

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
    // A page shows its address with a space where the link that opened it had "%20", and a tab that has yet to load
    // goes by that link: both are one address.
    QString address = item.extraData.value("url").toString();
    if (const QUrl shown(address); _isHttpUrl(address) && shown.isValid())
        address = shown.toString();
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
