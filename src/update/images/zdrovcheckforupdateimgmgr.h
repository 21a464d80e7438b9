#pragma once

#include "zupdateimgbasemgr.h"

/// One picture of the carousel in the update user interface's check for updates, in both themes.
struct ZDrovCarouselImg
{
    QString lightImgUrl;
    QString lightImgMd5;
    QString darkImgUrl;
    QString darkImgMd5;
    QString imgName;
};

/// Keeps the carousel pictures of the check for updates, per target version and language, and records them in the
/// configuration centre for the update user interface.
class ZDrovCheckForUpdateImgMgr : public ZUpdateImgBaseMgr
{
    Q_OBJECT

public:
    static constexpr qint64 ProjectId = 60;
    static constexpr qint64 GroupId = 80499;

    explicit ZDrovCheckForUpdateImgMgr(QObject *parent);

    /// Below it, a folder per target version.
    static QString rootDir();
    // The configuration centre's keys, prefix included.
    static QString targetVersionKey();
    static QString lightImgPathKey();
    static QString darkImgPathKey();

protected:
    qint64 projectId() const override { return ProjectId; }
    qint64 groupId() const override { return GroupId; }
    void parseGroupConfig(const QJsonObject &config) override;
    std::vector<ZUpdateImgItem> imageItems() const override;
    QString imageDir() const override;
    bool isDownloadEnabled(const QString &newVersion) const override;
    void onImagesReady() override;
    void removeOutdatedImages() override;

private:
    std::vector<ZDrovCarouselImg> carouselImgs;
};
