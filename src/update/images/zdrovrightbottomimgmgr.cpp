#include "zdrovrightbottomimgmgr.h"

#include "updateimgpaths.h"

#include "dozovov/remote/zlantrel.h"
#include "zrt/i18n.h"
#include "zrt/zcc.h"

#include <QDir>

namespace {

constexpr char LightPrefix[] = "light_";
constexpr char DarkPrefix[] = "dark_";
constexpr char UiFolder[] = "zardoupdateui";

/// Only the text "true", in any case, sets a flag of the notice.
bool flagOf(const QJsonObject &config, const QString &key)
{
    const QJsonValue value = config.value(key);
    return value.isString() && value.toString().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

QString taggedKey(const QString &key)
{
    return key + '_' + imageLanguageTag();
}

void recordText(const QString &key, const QString &text)
{
    if (zrt::zcc::value(key, {}).toString() != text)
        zrt::zcc::flushWrite(key, text);
}

void recordFlag(const QString &key, bool flag)
{
    if (zrt::zcc::value(key, {}).toBool() != flag)
        zrt::zcc::flushWrite(key, flag);
}

} // namespace

ZDrovRightBottomImgMgr::ZDrovRightBottomImgMgr(QObject *parent)
    : ZUpdateImgBaseMgr(parent)
{
}

QString ZDrovRightBottomImgMgr::rootDir()
{
    const QString data = addonDir(int(AddonDirKind::Data), true);
    if (data.isEmpty() || !QDir(data).exists())
        return {};
    const QString folder = data + QDir::separator() + UiFolder + QDir::separator() + "rightbottom";
    return ownFolder(folder);
}

QString ZDrovRightBottomImgMgr::settingKey(const QString &name, bool perLanguage)
{
    // The settings follow the interface language as it is: a user in Taiwan has keys of zh_TW, pictures of zh_HK.
    const QString key = zrt::zcc::commonPerfix() + UiFolder + "/updateRightBottomSetting/" + name;
    return perLanguage ? key + '_' + zrt::i18n::language(zrt::i18n::UnderscoreFormat) : key;
}

void ZDrovRightBottomImgMgr::parseGroupConfig(const QJsonObject &config)
{
    targetVersion = config.value("targetVersion").toString();
    alwaysOnTop = flagOf(config, "alwaysOntop");
    updateRightBottomConfigSwitch = flagOf(config, "updateRightBottomConfigSwitch");
    lightImgUrl = config.value(taggedKey("lightImgUrl")).toString();
    lightImgMd5 = config.value(taggedKey("lightImgMd5")).toString();
    darkImgUrl = config.value(taggedKey("darkImgUrl")).toString();
    darkImgMd5 = config.value(taggedKey("darkImgMd5")).toString();
    imgName = config.value("imgName").toString();

    const ZLantrel *lantrel = ZLantrel::getInstance();
    if (!lantrel)
        return;
    const auto translated = [&](const char *key) {
        return lantrel->translateContext(config.value(key).toString(), ZLantrel::DefaultProjectType, {});
    };
    titleText = translated("i18n_titleText");
    updateButtonText = translated("i18n_updateButtonText");
    cancelButtonText = translated("i18n_cancleButtonText");
    content = translated("i18n_content");
    recordSettings();
}

void ZDrovRightBottomImgMgr::recordSettings() const
{
    recordText(settingKey("targetVersion", false), targetVersion);
    recordFlag(settingKey("alwaysOntop", false), alwaysOnTop);
    recordText(settingKey("i18n_titleText", true), titleText);
    recordText(settingKey("i18n_content", true), content);
    recordText(settingKey("i18n_updateButtonText", true), updateButtonText);
    recordText(settingKey("i18n_cancleButtonText", true), cancelButtonText);
    recordFlag(settingKey("updateRightBottomConfigSwitch", false), updateRightBottomConfigSwitch);
    // Until the pictures are ready, the notice shows none.
    zrt::zcc::flushWrite(settingKey("lightImgPath", true), QString());
    zrt::zcc::flushWrite(settingKey("darkImgPath", true), QString());
}

std::vector<ZUpdateImgItem> ZDrovRightBottomImgMgr::imageItems() const
{
    std::vector<ZUpdateImgItem> items;
    if (imgName.isEmpty())
        return items;
    if (!lightImgUrl.isEmpty())
        items.push_back({lightImgUrl, lightImgMd5, LightPrefix + imgName});
    if (!darkImgUrl.isEmpty())
        items.push_back({darkImgUrl, darkImgMd5, DarkPrefix + imgName});
    return items;
}

QString ZDrovRightBottomImgMgr::imageDir() const
{
    const QString root = rootDir();
    if (root.isEmpty() || !isPlainFileName(targetVersion))
        return {};
    const QString folder = root + QDir::separator() + targetVersion + QDir::separator() + imageLanguageTag();
    return ownFolder(folder);
}

bool ZDrovRightBottomImgMgr::isDownloadEnabled(const QString &) const
{
    return updateRightBottomConfigSwitch;
}

QString ZDrovRightBottomImgMgr::imagePath(const QString &prefix) const
{
    return imgName.isEmpty() ? QString() : imageDir() + QDir::separator() + prefix + imgName;
}

void ZDrovRightBottomImgMgr::onImagesReady()
{
    if (!updateRightBottomConfigSwitch)
        return;
    // As the update user interface expects, a picture that failed to arrive is still named.
    recordText(settingKey("lightImgPath", true), imagePath(LightPrefix));
    recordText(settingKey("darkImgPath", true), imagePath(DarkPrefix));
}

void ZDrovRightBottomImgMgr::removeOutdatedImages()
{
    removeOtherVersionFolders(rootDir(), targetVersion);
}
