#include "zdrovheaderavatarconfig.h"

#include "dozovov/core/zxloggerlite.h"
#include "dozovov/remote/zlantrel.h"
#include "zrt/i18n.h"
#include "zrt/zcc.h"

#include <QJsonDocument>

namespace {

constexpr qint64 LoginStyleProject = 60;
constexpr qint64 LoginStyleModule = 74942;
constexpr int StyleTypeRectangleButton = 2;

const QString MainFrameKey = QStringLiteral("ardooffice/common/accountsdk/loginEntranceStyle/mainFrameTopRightCorner");
const QString HomePageKey = QStringLiteral("ardooffice/common/accountsdk/loginEntranceStyle/homePageTopRightCorner");
const QString ModuleIdKey = QStringLiteral("ardooffice/common/accountsdk/loginEntranceStyle/usedModuleId");

struct StoredEntry
{
    const char *name;
    const QString &key;
};

const StoredEntry StoredEntries[] = {
    {"mainframe_toprightcorner", MainFrameKey},
    {"homepage_toprightcorner", HomePageKey},
};

QJsonObject parseObject(const QString &text)
{
    if (text.isEmpty())
        return {};
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || document.isNull() || !document.isObject())
        return {};
    return document.object();
}

} // namespace

ZDrovHeaderAvatarConfig::ZDrovHeaderAvatarConfig(QObject *parent)
    : QObject(parent)
{
    if (ZLantrel *lantrel = ZLantrel::getInstance())
        lantrel->addWatch(LoginStyleModule, this, &ZDrovHeaderAvatarConfig::onLoginStyleVornChanged);
}

QJsonObject ZDrovHeaderAvatarConfig::readLantrelItemObject(qint64 projectId, qint64 moduleId, qint64 *usedModuleId)
{
    const ZLantrel *lantrel = ZLantrel::getInstance();
    if (!lantrel)
        return {};
    const ZLantrelDataPtr data = lantrel->getData(projectId, moduleId);
    if (!data || !data->isValid())
        return {};
    *usedModuleId = moduleId;
    return data->items();
}

void ZDrovHeaderAvatarConfig::onLoginStyleVornChanged(qint64, qint64 moduleId)
{
    if (moduleId != LoginStyleModule)
        return;
    ZLantrel *lantrel = ZLantrel::getInstance();
    if (!lantrel)
        return;
    qint64 usedModule = 0;
    const QJsonObject data = readLantrelItemObject(LoginStyleProject, LoginStyleModule, &usedModule);
    if (!data.isEmpty()) {
        const bool international = zrt::i18n::internationalUi();
        for (const StoredEntry &entry : StoredEntries) {
            if (!data.contains(entry.name))
                continue;
            QJsonObject object = data.value(entry.name).toObject();
            const QString source = object.value("i18n_loginButtonText").toString();
            if (!source.isEmpty() && international) {
                object["i18nLoginButtonText"] = lantrel->translateContext(source, ZLantrel::DefaultProjectType, {});
                object["uiLanguag"] = zrt::i18n::uiLanguage();
            }
            const QString text = QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
            zrt::zcc::flushWrite(entry.key, text);
            ZxLoggerLite::writeWarning(
                "zdrovane",
                QStringLiteral("ZDrovHeaderAvatar::onLoginStyleVornChanged topRightCornerJson:%1").arg(text));
        }
        zrt::zcc::flushWrite(ModuleIdKey, usedModule);
    }
    lantrel->removeWatch(LoginStyleModule, this);
}

QJsonObject ZDrovHeaderAvatarConfig::storedMainFrameEntry()
{
    return parseObject(zrt::zcc::flushRead(MainFrameKey, QVariant()).toString());
}

int ZDrovHeaderAvatarConfig::entranceStyle()
{
    const int styleType = storedMainFrameEntry().value("styleType").toInt(0);
    return styleType == StyleTypeRectangleButton ? RectangleButtonStyle : PlainStyle;
}

QString ZDrovHeaderAvatarConfig::loginButtonText(int maximum)
{
    const QJsonObject entry = storedMainFrameEntry();
    QString text;
    if (zrt::i18n::internationalUi()) {
        if (entry.value("uiLanguag").toString() == zrt::i18n::uiLanguage())
            text = entry.value("i18nLoginButtonText").toString();
    } else {
        text = entry.value("loginButtonText").toString();
    }
    return text.size() <= maximum ? text : QString();
}

QString ZDrovHeaderAvatarConfig::loginUrl()
{
    const QString params = storedMainFrameEntry().value("params").toString();
    if (params.isEmpty())
        return {};
    return parseObject(params).value("url").toString();
}

QString ZDrovHeaderAvatarConfig::usedModuleId()
{
    return QString::number(zrt::zcc::flushRead(ModuleIdKey, 0).toLongLong());
}
