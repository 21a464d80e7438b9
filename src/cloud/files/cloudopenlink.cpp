#include "cloudopenlink.h"

#include "zrt/product.h"

#include <QRegularExpression>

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

CloudOpenLinkSwitches currentCloudOpenLinkSwitches()
{
    CloudOpenLinkSwitches switches;
    switches.readingMode = zrt::product::getFuncSwitchState("ArdoCloudDocReadingMode", false);
    switches.aiTrain = zrt::product::getFuncSwitchState("AITrain", true);
    switches.inheritIndex = zrt::product::getFuncSwitchState("InheritCloudDocIndex", true);
    return switches;
}
