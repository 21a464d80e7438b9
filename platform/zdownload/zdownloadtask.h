#pragma once

#include "zdownloaderrorinfo.h"
#include "zdownloadtaskid.h"

#include <QObject>
#include <QPointer>

class ZDownloadMgr;

/// Runs one download that a manager has made, and reports on its own thread: progress, then exactly one of
/// `onSuccess` and `onError`, each from the event loop. Nothing comes after `cancel()`. The file is there, complete,
/// when `onSuccess` comes; a failed or cancelled download leaves none. Attached to another number, the same object
/// runs that download.
class ZDownloadTask : public QObject
{
    Q_OBJECT

public:
    enum Option : int {
        /// An int: the seconds without data after which the download fails.
        TransferTimeoutSeconds = 4,
    };

    explicit ZDownloadTask(QObject *parent = nullptr);
    /// Cancels a download that runs.
    ~ZDownloadTask() override;

    /// Whether the option is known; it applies from the next `run()`.
    bool setOption(int option, const void *value);
    /// Cancels what runs. A null manager is the default one.
    void attach(TASKID id, ZDownloadMgr *manager = nullptr);
    TASKID id() const { return m_id; }
    /// Starts the attached download; a number that the manager does not hold fails. Does nothing while it runs.
    void run();
    void cancel();
    bool isRunning() const { return m_running; }

signals:
    /// The total is 0 while unknown.
    void onProgress(TASKID id, qint64 total, qint64 received);
    void onSuccess(TASKID id, const QString &path);
    void onError(TASKID id, const ZDownloadErrorInfo &error);

private:
    void start();
    void finish();
    void fail(const ZDownloadErrorInfo &error);

    TASKID m_id = InvalidTaskId;
    ZDownloadMgr *m_manager = nullptr;
    int m_timeoutSeconds = 0;
    bool m_running = false;
    /// Counts the runs and cancels, so that a report of an earlier run is dropped.
    quint64 m_run = 0;
    QPointer<QObject> m_transfer;
};
