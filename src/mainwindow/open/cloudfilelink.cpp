/*
 * Assembles the link from the values of a request in a fixed order: type, file id, history id,
 * name and origin come first, even when empty, and the optional parts follow only if they have a
 * value.
 */
#include "cloudfilelink.h"

#include "util/account/zdrovaccountutil.h"
#include "util/settings/zdrovutils.h"

#include <QUrl>

namespace {

/// A value for the link, which its reader splits at "&" and "=" before it decodes.
QString linkValue(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

} // namespace

QString cloudFileOpenLink(ZDrovStartup::IndependentAppType app, const QVariantMap &request)
{
    const auto text = [&request](const char *key) { return request.value(key).toString(); };
    // The values go in with one arg() call, which replaces all markers in a single pass. Chained
    // calls would take the "%2" in an encoded slash, "%2F", for a marker.
    QString link =
        QString("zal%1://type=open&fileid=%2&historyid=%3&displayname=%4&from=%5")
            .arg(ZDrovStartup::independentAppTypeToString(app), linkValue(text("fileId")), linkValue(text("historyid")),
                 QString::fromLatin1(text("fileName").toUtf8().toBase64()), linkValue(text("from")));
    const QString permission = request.contains("permission") ? text("permission") : QString();
    if (!permission.isEmpty())
        link += "&permission=" + linkValue(permission);
    // A missing, zero or non-numeric version counts as 0 and adds nothing.
    const quint64 version = request.contains("fver") ? request.value("fver").toULongLong() : 0;
    if (version != 0)
        link += QString("&fver=%1").arg(version);
    if (ZDrovUtils::supportFileNotLandDirect() && currentAccountUserId() != 0) {
        const QString noLand = request.contains("supportNoLand") ? text("supportNoLand") : QString();
        if (!noLand.isEmpty())
            link += "&supportNoLand=" + linkValue(noLand);
    }
    if (!text("openFrom").isEmpty())
        link += "&openFrom=" + linkValue(text("openFrom"));
    return link;
}
