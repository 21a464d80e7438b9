#include "zdrovcloudfiledownload.h"

#include "util/unimplemented.h"

ZDrovDownloadTaskKey ZDrovDownloadTaskKey::of(const ZDrovCloudFileInfo &info)
{
    return {info.roamingId, info.historyId, info.fileId, info.matchByFileId};
}

bool ZDrovDownloadTaskKey::operator<(const ZDrovDownloadTaskKey &other) const
{
    if (matchByFileId != other.matchByFileId)
        return !matchByFileId;
    if (matchByFileId)
        return fileId < other.fileId;
    if (fileId != other.fileId)
        return fileId < other.fileId;
    if (historyId != other.historyId)
        return historyId < other.historyId;
    return roamingId < other.roamingId;
}

void ZDrovDownloadStartResult::read(const QMap<QString, QString> &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovDownloadProgressReply::prepare(const QString &, int)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovDownloadProgressReply::read(const QMap<QString, QString> &)
{
    DROV_UNIMPLEMENTED();
}

ZDrovCloudFileDownload::ZDrovCloudFileDownload(QObject *parent)
    : QObject(parent)
{
    connect(&m_progressTimer, &QTimer::timeout, this, &ZDrovCloudFileDownload::onTimerEvent);
}

ZDrovCloudFileDownload::~ZDrovCloudFileDownload()
{
    disconnect();
    m_progressTimer.stop();
}

bool ZDrovCloudFileDownload::startDownload(const ZDrovCloudFileInfo &, bool)
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovCloudFileDownload::cancelDownload(const ZDrovCloudFileInfo &)
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovCloudFileDownload::onTimerEvent()
{
    DROV_UNIMPLEMENTED();
    m_progressTimer.stop();
}

void ZDrovCloudFileDownload::onStartDownload(bool, const QString &, const ardo::lumo::ZRpcResponse &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudFileDownload::onDownloadProgress(bool, const QString &, const ardo::lumo::ZRpcResponse &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudFileDownload::queryProgress()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudFileDownload::notifyStartFailed(const QString &, const QString &, const QString &, bool, const QString &,
                                               const QString &, const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudFileDownload::copyFileSourceSettings(const ZDrovDownloadTask &)
{
    DROV_UNIMPLEMENTED();
}
