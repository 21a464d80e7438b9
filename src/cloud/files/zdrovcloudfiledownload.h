#pragma once

#include "cloud/files/zdrovcloudfileinfo.h"
#include "dozovov/account/zcloudanswerlimit.h"

#include <QElapsedTimer>
#include <QMap>
#include <QObject>
#include <QTimer>

namespace ardo::lumo {
class ZRpcResponse;
}

/// Which downloads count as one: by file id alone, or by file, history and roaming id.
struct ZDrovDownloadTaskKey
{
    QString roamingId;
    QString historyId;
    QString fileId;
    bool matchByFileId = false;

    static ZDrovDownloadTaskKey of(const ZDrovCloudFileInfo &info);
    bool operator<(const ZDrovDownloadTaskKey &other) const;
    bool operator==(const ZDrovDownloadTaskKey &other) const { return !(*this < other) && !(other < *this); }
};

/// One file that the cloud service is fetching for us.
struct ZDrovDownloadTask
{
    QString roamingId;
    QString historyId;
    QString fileId;
    /// The service's id of the task, once its start was accepted.
    QString taskId;
    QString startCallId;
    /// When the start was asked, on the download's clock.
    qint64 startAskedMs = 0;
    /// Whether the service has accepted the start.
    bool started = false;
    /// The connection to the service that accepted the start: the task is of that service's run, and no other run
    /// knows it.
    quint64 connection = 0;
    /// The connection that the start went to, or, when none was there, the next one, which it waits for: a start that
    /// fails after that connection was made and ended was lost with its service, which was reached.
    quint64 startConnection = 0;
    /// The file's name, as the user knows it.
    QString name;
    /// A percentage; negative once the download has ended.
    int progress = 0;
    QString cachePath;
    qint64 fileSize = 0;
    qint64 startTime = 0;
    QString permission;
    qint64 fileVersion = 0;
};

/// The reading of the service's answer to a start.
struct ZDrovDownloadStartResult
{
    QString oldVersionFile;
    int errorCode = -1;
    QString errorStrCode;
    QString errorDescription;
    QString errorHelpInfo;
    ZDrovCloudFileInfo fileInfo;

    void read(const QMap<QString, QString> &reply);
};

/// The reading of the service's answer to a progress query, keyed as the query prepared it.
struct ZDrovDownloadProgressReply
{
    QMap<QString, int> progress;
    QMap<QString, QString> cachePath;
    QMap<QString, QString> errorCode;
    QMap<QString, QString> errorDescription;
    QMap<QString, QString> speed;

    void prepare(const QString &taskId, int currentProgress);
    void read(const QMap<QString, QString> &reply);
};

/// Has the cloud service fetch files into the local cache, and reports how they get on. The service moves the bytes;
/// this object starts its tasks, polls their progress every 400 ms and cancels them. A service that leaves a start or
/// a progress query unanswered for AnswerLimitMs, being stopped or hung, fails the downloads that wait for it. A
/// service whose connection ends fails the downloads that it had taken on: the one that comes after it knows none of
/// them.
class ZDrovCloudFileDownload : public QObject
{
    Q_OBJECT

public:
    static constexpr int ProgressIntervalMs = 400;
    static constexpr int AnswerLimitMs = cloudanswer::LimitMs;

    explicit ZDrovCloudFileDownload(QObject *parent);
    ~ZDrovCloudFileDownload() override;

    /// Always true: a download of the same file that runs already is kept.
    bool startDownload(const ZDrovCloudFileInfo &info, bool retry);
    /// False when the file was not being downloaded.
    bool cancelDownload(const ZDrovCloudFileInfo &info);

signals:
    void signalTaskStartFinished(const QString &startCallId, const QString &cachePath, qint64 startTime,
                                 const QString &fileId, const QString &oldVersionFile, const QString &permission,
                                 qint64 fileVersion);
    /// The progress is negative when the download has ended. With an empty task id: the start failed.
    void signalTaskNotifyProgress(const QString &taskId, int progress, qint64 speed, const QString &errorCode,
                                  const QString &errorText, const QString &fileId, const QString &extra);
    void signalTaskDownloadPermissionDenied(const QString &fileId);

protected slots:
    void onTimerEvent();
    void onStartDownload(bool ok, const QString &callId, const ardo::lumo::ZRpcResponse &reply);
    void onDownloadProgress(bool ok, const QString &callId, const ardo::lumo::ZRpcResponse &reply);

private:
    void queryProgress();
    static QString serviceStoppedText(const QString &name);
    static QString serviceStoppedBeforeStartText(const QString &name);
    /// Fails the downloads of a service's run whose connection has ended.
    void failTasksOfEndedConnections();
    /// Arms the watch over the answers that are awaited, or stops it when none is.
    void watchAnswers();
    void onAnswerWatch();
    void notifyStartFailed(const QString &code, const QString &text, const QString &helpText, bool networkError,
                           const QString &state, const QString &fileId, const QString &extra);
    void copyFileSourceSettings(const ZDrovDownloadTask &task);

    QMap<ZDrovDownloadTaskKey, ZDrovDownloadTask> m_tasks;
    QTimer m_progressTimer;
    QString m_progressCallId;
    qint64 m_progressAskedMs = 0;
    QElapsedTimer m_clock;
    QTimer m_answerWatch;
    /// Starts cancelled, or given up on, before their answer came: the answer's task is cancelled at the service, and
    /// nothing is told, unless the same file is asked for again meanwhile, which then waits for that answer. Asked
    /// anew, the service would fetch the file twice into one place, and the cancel of the first would take the
    /// second's copy.
    QMap<QString, ZDrovDownloadTaskKey> m_cancelledStarts;
};
