#include "cloudopenlink.h"

#include "zrt/product.h"

#include <QRegularExpression>
#include <QUrl>

#include <iterator>

namespace {

// Tested in this order, each as a prefix of the whole link; the text that none begins with has no application.
struct LinkScheme
{
    const char *prefix;
    int component; // -1 for a fixed application name
    const char *appName;
};
constexpr LinkScheme Schemes[] = {
    {"zalardo://", -1, "ardo"},
    {"zalcalq://", -1, "calq"},
    {"zalslyd://", -1, "slyd"},
    {"zalpdf://", zrt::ComponentPdf, nullptr},
};

QString appNameOfLink(const QString &link)
{
    for (const LinkScheme &scheme : Schemes) {
        if (!link.startsWith(QLatin1String(scheme.prefix)))
            continue;
        return scheme.appName ? QString::fromLatin1(scheme.appName) : zrt::componentTypeName(scheme.component);
    }
    return {};
}

/// The link's keys and values as they are matched: a key is found wherever its name and "=" stand, also inside a
/// longer name, and its value runs to the next "&", escapes and all.
class LinkKeys
{
public:
    explicit LinkKeys(const QString &link)
    {
        m_text = link;
        for (const LinkScheme &scheme : Schemes)
            m_text.remove(QLatin1String(scheme.prefix));
        m_text += QLatin1Char('&');
    }

    bool has(const char *key) const { return match(key).hasMatch(); }
    QString text(const char *key) const { return match(key).captured(1); }
    bool flag(const char *key) const { return isTrueText(text(key)); }
    quint64 number(const char *key) const
    {
        bool ok = false;
        const quint64 value = text(key).toULongLong(&ok, 10);
        return ok ? value : 0;
    }
    /// Base64 of UTF-8, decoded as leniently as the toolkit does.
    QString base64Text(const char *key) const
    {
        return QString::fromUtf8(QByteArray::fromBase64(text(key).toLatin1()));
    }

    /// The toolkit's rule: empty, "0" and "false" in any case are false, every other text is true.
    static bool isTrueText(const QString &value)
    {
        return !value.isEmpty() && value != QLatin1String("0") && value.compare("false", Qt::CaseInsensitive) != 0;
    }

private:
    QRegularExpressionMatch match(const char *key) const
    {
        const QRegularExpression pattern(QRegularExpression::escape(QString::fromLatin1(key)) + "=(.*)&",
                                         QRegularExpression::InvertedGreedinessOption);
        return pattern.match(m_text);
    }

    QString m_text;
};

void addRouteKeys(QVariantMap &request, const LinkKeys &keys)
{
    const QString source = keys.text("source");
    if (source.compare("workarea_relay", Qt::CaseInsensitive) == 0) {
        for (const char *key : {"source", "appId", "userId", "deviceId", "uuid", "ftype"})
            request.insert(key, keys.text(key));
        request.insert("deviceName", keys.base64Text("deviceName"));
        // No key of the link feeds it.
        request.insert("relayBrand", QString());
    } else if (source.compare("wiki", Qt::CaseInsensitive) == 0) {
        request.insert("source", source);
    } else {
        const QString mode = keys.text("openardo_mode");
        if (mode.isEmpty())
            return;
        if (keys.has("channels"))
            request.insert("channels", keys.text("channels"));
        request.insert("uuid", keys.text("uuid"));
        request.insert("openardo_mode", mode);
    }
}

} // namespace

QVariantMap cloudOpenRequestFromLink(const QString &link, bool last, const CloudOpenLinkSwitches &switches)
{
    const LinkKeys keys(link);
    QVariantMap request;
    request.insert("fileid", keys.text("fileid"));
    request.insert("sid", keys.text("sid"));
    request.insert("cid", keys.text("cid"));
    request.insert("fileName", keys.base64Text("displayname"));
    request.insert("historyid", keys.text("historyid"));
    request.insert("from", keys.text("from"));
    request.insert("csource", QStringLiteral("cmdline"));
    request.insert("appName", appNameOfLink(link));
    request.insert("permission", keys.text("permission"));
    request.insert("process", keys.text("process"));
    request.insert("fver", keys.number("fver"));
    const QString linkId = keys.text("linkId");
    if (!linkId.isEmpty())
        request.insert("linkId", linkId);
    request.insert("byLink", keys.flag("byLink"));
    request.insert("mbcontrol", keys.number("mbcontrol"));
    request.insert("secdoccontrol", keys.number("secdoccontrol"));
    for (const char *key :
         {"skiponlinemodestatuschecking", "skipfinalfilestatuschecking", "supportNoLand", "reuseSubPage", "cloudedit"})
        request.insert(key, keys.flag(key));
    request.insert("fromStartPage", keys.flag("fromstartpage"));
    for (const char *key : {"apply", "openType", "dwParams", "openFrom", "open_position", "ai_func_key"})
        request.insert(key, keys.text(key));
    if (keys.flag("isDeepLinkCall"))
        request.insert("isDeepLinkCall", true);
    request.insert("intentionCode", keys.text("intentioncode"));
    if (keys.has("app"))
        request.insert("app", keys.text("app"));
    if (keys.has("R"))
        request.insert("pos_param", keys.text("R"));
    if (switches.readingMode && keys.flag("enterreadingmode"))
        request.insert("enterreadingmode", true);
    if (switches.aiTrain && keys.flag("aiTrain"))
        request.insert("loadAiTrain", true);
    if (switches.inheritIndex && keys.has("pageIdxInfo"))
        request.insert("pageIdxInfo", keys.text("pageIdxInfo"));
    if (keys.has("zmkuid"))
        request.insert("zmkuid", keys.text("zmkuid"));
    addRouteKeys(request, keys);
    request.insert("activeSubPage", last);
    return request;
}

QString cloudFileLink(const QString &fileId, const QString &fileName, const QString &appName)
{
    const LinkScheme *chosen = &Schemes[std::size(Schemes) - 1];
    for (const LinkScheme &scheme : Schemes) {
        if (scheme.appName && appName == QLatin1String(scheme.appName))
            chosen = &scheme;
    }
    return QStringLiteral("%1fileid=%2&displayname=%3")
        .arg(QLatin1String(chosen->prefix), QString::fromLatin1(QUrl::toPercentEncoding(fileId)),
             QString::fromLatin1(fileName.toUtf8().toBase64()));
}

CloudOpenLinkSwitches currentCloudOpenLinkSwitches()
{
    CloudOpenLinkSwitches switches;
    switches.readingMode = zrt::product::getFuncSwitchState("ArdoCloudDocReadingMode", false);
    switches.aiTrain = zrt::product::getFuncSwitchState("AITrain", true);
    switches.inheritIndex = zrt::product::getFuncSwitchState("InheritCloudDocIndex", true);
    return switches;
}

namespace {

QString encoded(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

/// One path segment. An address keeps no escape of a dot, so a "." or ".." would climb: such an id gives no segment.
QString encodedSegment(const QString &value)
{
    if (value == QLatin1String(".") || value == QLatin1String(".."))
        return {};
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QString percentDecoded(const QString &text)
{
    return QString::fromUtf8(QByteArray::fromPercentEncoding(text.toUtf8()));
}

QString base64Decoded(const QString &text)
{
    return QString::fromUtf8(QByteArray::fromBase64(text.toLatin1()));
}

/// An AI launch link's pairs: split at each raw "&" after the scheme, a key is the whole text before its first "=",
/// and only then is each value percent-decoded, so that an escaped "&" or "=" stays inside its value. The first pair
/// of a key counts. A link that holds no raw "=" was escaped as a whole, and is decoded once before it is split.
class AiLinkPairs
{
public:
    explicit AiLinkPairs(QString text)
    {
        if (!text.contains(QLatin1Char('=')))
            text = percentDecoded(text);
        if (text.endsWith(QLatin1Char('/')))
            text.chop(1);
        m_appName = appNameOfLink(text);
        for (const LinkScheme &scheme : Schemes) {
            if (text.startsWith(QLatin1String(scheme.prefix))) {
                text.remove(0, int(qstrlen(scheme.prefix)));
                break;
            }
        }
        for (const QString &pair : text.split(QLatin1Char('&'))) {
            const int separator = pair.indexOf(QLatin1Char('='));
            if (separator <= 0)
                continue;
            const QString key = pair.left(separator);
            if (!m_values.contains(key))
                m_values.insert(key, percentDecoded(pair.mid(separator + 1)));
        }
    }

    QString appName() const { return m_appName; }
    QString text(const char *key) const { return m_values.value(QLatin1String(key)); }

private:
    QString m_appName;
    QMap<QString, QString> m_values;
};

struct AiKey
{
    const char *linkKey;
    const char *mapKey;
    bool base64;
};

constexpr AiKey AiKeys[] = {
    {"intentioncode", "intentionCode", false},
    {"filepath", "filePath", false},
    {"theme", "theme", false},
    {"autoGenerate", "autoGenerate", false},
    {"savepath", "savepath", false},
    {"selectcell", "selectCell", false},
    {"templateurl", "templateUrl", true},
    {"fileid", "fileId", false},
    {"sid", "sid", false},
    {"instructionparam", "instructionParam", false},
    {"open_position", "open_position", false},
    {"localFilePath", "localFilePath", true},
    {"ai_func_key", "ai_func_key", false},
    {"question", "question", false},
    {"defaultpagetype", "defaultpagetype", false},
    {"ai_func_param", "aiFuncParam", false},
};

} // namespace

QString secureOpenLink(const QString &fileId)
{
    return "dizoradidozi:////type=open&fileid=" + encoded(fileId);
}

QString documentCentreOpenLink(const QString &fileId, const QString &requestKey)
{
    return "dizoradidozi:////type=open&fileid=" + encoded(fileId) + "&requestKey=" + encoded(requestKey) + '/';
}

QString cloudLauncherOpenLink(const QVariantMap &request)
{
    QString link = "duzevad:////type=open&fileid=" + encoded(request.value("fileId").toString())
                   + "&intentioncode=" + encoded(request.value("intentionCode").toString())
                   + "&open_position=" + encoded(request.value("open_position").toString())
                   + "&ai_func_key=" + encoded(request.value("ai_func_key").toString());
    if (request.value("isDeepLinkCall").toBool())
        link += QLatin1String("&isDeepLinkCall=true");
    appendExtendParam(link, request);
    return link + '/';
}

void appendExtendParam(QString &link, const QVariantMap &request)
{
    if (link.isEmpty() || request.isEmpty())
        return;
    const QVariantMap extend = request.value("extendParam").toMap();
    if (extend.isEmpty())
        return;
    QString text;
    text.reserve(256);
    for (auto item = extend.begin(); item != extend.end(); ++item)
        text += item.key() + '=' + item.value().toString() + '&';
    link +=
        "&extendParam="
        + QString::fromLatin1(text.toUtf8().toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QVariantMap aiLaunchParamsFromLink(const QString &link, bool last, bool *openLocalFile)
{
    const AiLinkPairs pairs(link);
    if (openLocalFile)
        *openLocalFile = LinkKeys::isTrueText(pairs.text("isOpenLocalFile"));
    QVariantMap params;
    for (const AiKey &key : AiKeys) {
        const QString value = pairs.text(key.linkKey);
        params.insert(key.mapKey, key.base64 ? base64Decoded(value) : value);
    }
    params.insert("isDeepLinkCall", LinkKeys::isTrueText(pairs.text("isDeepLinkCall")));
    params.insert("appName", pairs.appName());
    params.insert("activeSubPage", last);
    return params;
}

QString aiSharedLinkAddress(const QString &driveDomain, const QString &sid)
{
    const QString segment = encodedSegment(sid);
    return segment.isEmpty() ? QString() : driveDomain + "/api/v5/links/" + segment;
}

QString aiDownloadInfoAddress(const QString &nimbraDomain, const QString &fileId)
{
    const QString segment = encodedSegment(fileId);
    return segment.isEmpty() ? QString() : nimbraDomain + "/api/v3/office/file/" + segment + "/download";
}
