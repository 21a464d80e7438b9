#include "zdrovcheckforupdateimgmgr.h"

#include "updateimgpaths.h"

#include "zrt/zcc.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>

namespace {

constexpr char LightPrefix[] = "light_";
constexpr char DarkPrefix[] = "dark_";
constexpr char UiFolder[] = "zardoupdateui";

/// The keys of a carousel entry, in the user's language.
struct CarouselKeys
{
    QString lightUrl;
    QString lightMd5;
    QString darkUrl;
    QString darkMd5;
};

const CarouselKeys &carouselKeys()
{
    static const CarouselKeys keys = [] {
        const QString urlKey = QStringLiteral("imgUrl_%1").arg(imageLanguageTag());
        const QString md5Key = QStringLiteral("imgMd5_%1").arg(imageLanguageTag());
        return CarouselKeys{LightPrefix + urlKey, LightPrefix + md5Key, DarkPrefix + urlKey, DarkPrefix + md5Key};
    }();
    return keys;
}

QString imagesKey(const QString &rest)
{
    return zrt::zcc::commonPerfix() + UiFolder + "/images/" + rest;
}

bool sameTexts(QStringList stored, QStringList wanted)
{
    if (stored.size() != wanted.size())
        return false;
    stored.sort(Qt::CaseSensitive);
    wanted.sort(Qt::CaseSensitive);
    return stored == wanted;
}

void recordList(const QString &key, const QStringList &files)
{
    if (files.isEmpty())
        return;
    if (!sameTexts(zrt::zcc::value(key, {}).toStringList(), files))
        zrt::zcc::flushWrite(key, files);
}

} // namespace

ZDrovCheckForUpdateImgMgr::ZDrovCheckForUpdateImgMgr(QObject *parent)
    : ZUpdateImgBaseMgr(parent)
{
}

QString ZDrovCheckForUpdateImgMgr::rootDir()
{
    const QString data = addonDir(int(AddonDirKind::Data), true);
    return data + QDir::separator() + UiFolder + QDir::separator() + "images";
}

QString ZDrovCheckForUpdateImgMgr::targetVersionKey()
{
    return imagesKey("targetVersion");
}

QString ZDrovCheckForUpdateImgMgr::lightImgPathKey()
{
    return imagesKey(imageLanguageTag() + "/lightImgPath");
}

QString ZDrovCheckForUpdateImgMgr::darkImgPathKey()
{
    return imagesKey(imageLanguageTag() + "/darkImgPath");
}

void ZDrovCheckForUpdateImgMgr::parseGroupConfig(const QJsonObject &config)
{
    carouselImgs.clear();
    targetVersion = config.value("targetVersion").toString();
    const QJsonValue manualOnly = config.value("bOnlySupportManualUpdate");
    onlySupportManualUpdate = manualOnly.isBool() ? manualOnly.toBool() : true;

    const QJsonArray entries = config.value("carouselImgArray").toArray();
    if (entries.isEmpty())
        return;
    carouselImgs.reserve(entries.size());
    const CarouselKeys &keys = carouselKeys();
    for (const QJsonValue &value : entries) {
        if (!value.isObject())
            continue;
        const QJsonObject entry = value.toObject();
        carouselImgs.push_back({entry.value(keys.lightUrl).toString(), entry.value(keys.lightMd5).toString(),
                                entry.value(keys.darkUrl).toString(), entry.value(keys.darkMd5).toString(),
                                entry.value("imgName").toString()});
    }
}

std::vector<ZUpdateImgItem> ZDrovCheckForUpdateImgMgr::imageItems() const
{
    std::vector<ZUpdateImgItem> items;
    for (const ZDrovCarouselImg &image : carouselImgs) {
        if (!image.lightImgUrl.isEmpty())
            items.push_back({image.lightImgUrl, image.lightImgMd5, LightPrefix + image.imgName});
        if (!image.darkImgUrl.isEmpty())
            items.push_back({image.darkImgUrl, image.darkImgMd5, DarkPrefix + image.imgName});
    }
    return items;
}

QString ZDrovCheckForUpdateImgMgr::imageDir() const
{
    if (!isPlainFileName(targetVersion))
        return {};
    const QString folder = rootDir() + QDir::separator() + targetVersion + QDir::separator() + imageLanguageTag();
    return ownFolder(folder);
}

bool ZDrovCheckForUpdateImgMgr::isDownloadEnabled(const QString &) const
{
    return !(onlySupportManualUpdate && !manualUpdateMode);
}

void ZDrovCheckForUpdateImgMgr::onImagesReady()
{
    if (readyFiles.isEmpty())
        return;
    if (zrt::zcc::value(targetVersionKey(), {}).toString() != targetVersion)
        zrt::zcc::flushWrite(targetVersionKey(), targetVersion);

    QStringList light;
    QStringList dark;
    for (const QString &path : qAsConst(readyFiles)) {
        const QString name = QFileInfo(path).fileName();
        if (name.startsWith(LightPrefix))
            light.append(path);
        else if (name.startsWith(DarkPrefix))
            dark.append(path);
    }
    recordList(lightImgPathKey(), light);
    recordList(darkImgPathKey(), dark);
}

void ZDrovCheckForUpdateImgMgr::removeOutdatedImages()
{
    removeOtherVersionFolders(rootDir(), targetVersion);
}
