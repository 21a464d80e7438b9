#pragma once

#include "zdownload/zdownloaderrorinfo.h"
#include "zdownload/zdownloadtaskid.h"

#include <QHash>
#include <QJsonObject>
#include <QMutex>
#include <QObject>
#include <QStringList>

#include <vector>

class ZDownloadTask;

/// One picture that the update user interface is to find on disk.
struct ZUpdateImgItem
{
    QString url;
    /// 32 lower-case hexadecimal digits.
    QString md5;
    /// Within the manager's picture folder.
    QString fileName;
};

/// Keeps the pictures that one group of the remote configuration names in a folder of their own, downloads those that
/// are missing or changed, and has the subclass record them once no download is left.
class ZUpdateImgBaseMgr : public QObject
{
    Q_OBJECT

public:
    explicit ZUpdateImgBaseMgr(QObject *parent);
    ~ZUpdateImgBaseMgr() override;

    /// True unless the user's update mode is automatic. Set before loadConfig().
    void setManualUpdateMode(bool manual) { manualUpdateMode = manual; }
    /// Works once the remote project is there; `newVersion` goes to isDownloadEnabled().
    void loadConfig(const QString &newVersion);

    /// The pictures that are present and correct, by full path.
    QStringList readyImageFiles() const;
    /// The downloads that run.
    int runningDownloads() const;

protected:
    virtual qint64 projectId() const = 0;
    virtual qint64 groupId() const = 0;
    virtual void parseGroupConfig(const QJsonObject &config) = 0;
    virtual std::vector<ZUpdateImgItem> imageItems() const = 0;
    /// Empty when it cannot be made.
    virtual QString imageDir() const = 0;
    virtual bool isDownloadEnabled(const QString &newVersion) const = 0;
    /// Called with `mutex` held, once no download is pending.
    virtual void onImagesReady() = 0;
    virtual void removeOutdatedImages() {}

    /// MD5 of the file's content in lower-case hexadecimal; empty for a file that cannot be read.
    static QString fileMd5(const QString &path);

    QString targetVersion;
    bool onlySupportManualUpdate = true;
    bool manualUpdateMode = true;
    QHash<TASKID, ZDownloadTask *> tasks;
    mutable QMutex mutex;
    QStringList readyFiles;

protected slots:
    void onDownloadSuccess(TASKID id, const QString &savedPath);
    void onDownloadError(TASKID id, const ZDownloadErrorInfo &error);

private:
    void processConfig(const QString &newVersion);
    TASKID startDownload(const ZUpdateImgItem &item, const QString &savePath);
    void addReadyFile(const QString &path);
    void releaseTask(ZDownloadTask *task);
    void removeTask(TASKID id);
    void clearTasks();
    void notifyIfIdle();

    /// What each running download's file must hash to.
    QHash<TASKID, QString> m_expectedMd5;
};
