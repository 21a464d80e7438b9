#pragma once

#include "zdownloadtaskid.h"

#include <QHash>
#include <QMutex>

class ZDownloadParams;
struct ZDownloadNetCode;

/// Keeps the downloads that are made and not yet run, each under its number, until a `ZDownloadTask` attached to
/// it runs it. May be used from any thread.
class ZDownloadMgr
{
public:
    ZDownloadMgr() = default;
    ZDownloadMgr(const ZDownloadMgr &) = delete;
    ZDownloadMgr &operator=(const ZDownloadMgr &) = delete;

    /// The process's manager.
    static ZDownloadMgr *defaultInstance();

    /// `InvalidTaskId` for an address that is not http or https, an empty save path, or when the transfer cannot be
    /// loaded. The first call loads it.
    TASKID createTask(const ZDownloadParams &params);
    /// Hands the download of the number over to the task that runs it; false for a number that it does not hold.
    bool takeTask(TASKID id, ZDownloadParams *params);
    /// Forgets a download that will not run.
    void dropTask(TASKID id);

    /// The transfer's table, loading its library on the first call; null when it cannot be loaded.
    static const ZDownloadNetCode *netCode();

private:
    QMutex m_mutex;
    QHash<TASKID, ZDownloadParams> m_pending;
    TASKID m_lastId = 0;
};
