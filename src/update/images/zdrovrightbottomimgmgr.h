#pragma once

#include "zupdateimgbasemgr.h"

/// Takes the update notice in the screen's bottom-right corner from the remote configuration: records its texts and
/// flags in the configuration centre for the update user interface, and keeps its two pictures per target version
/// and language.
class ZDrovRightBottomImgMgr : public ZUpdateImgBaseMgr
{
    Q_OBJECT

public:
    static constexpr qint64 ProjectId = 60;
    static constexpr qint64 GroupId = 80848;

    explicit ZDrovRightBottomImgMgr(QObject *parent);

    /// Below it, a folder per target version; empty when it cannot be made.
    static QString rootDir();
    /// The configuration centre's key of a setting of the notice; one kept per language ends in the interface's.
    static QString settingKey(const QString &name, bool perLanguage);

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
    void recordSettings() const;
    QString imagePath(const QString &prefix) const;

    QString titleText;
    QString content;
    QString updateButtonText;
    QString cancelButtonText;
    QString lightImgUrl;
    QString lightImgMd5;
    QString darkImgUrl;
    QString darkImgMd5;
    QString imgName;
    bool alwaysOnTop = false;
    bool updateRightBottomConfigSwitch = false;
};
