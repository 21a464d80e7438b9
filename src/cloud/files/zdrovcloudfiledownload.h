#pragma once

#include <QObject>

struct ZDrovCloudFileInfo;

/// Has the cloud service fetch files into the local cache, and reports how they get on.
class ZDrovCloudFileDownload : public QObject
{
    Q_OBJECT

public:
    explicit ZDrovCloudFileDownload(QObject *parent);

    bool startDownload(const ZDrovCloudFileInfo &info, bool retry);
    /// False when the file was not being downloaded.
    bool cancelDownload(const ZDrovCloudFileInfo &info);

signals:
    void signalTaskStartFinished(const QString &startCallId, const QString &cachePath, qint64 startTime,
                                 const QString &fileId, const QString &oldVersionFile, const QString &permission,
                                 qint64 fileVersion);
    /// The progress is negative when the download has ended.
    void signalTaskNotifyProgress(const QString &taskId, int progress, qint64 speed, const QString &errorCode,
                                  const QString &errorText, const QString &fileId, const QString &extra);
    void signalTaskDownloadPermissionDenied(const QString &fileId);
};
