#pragma once

#include <QString>

// The record of one open, from its first stage to its end. It is named by the opener's id and the application.

struct OpenFileBasicInfo
{
    QString appName;
    /// "local", "cloud" or "online"
    QString fileType = {};
    QString fileExt = {};
    QString fileId = {};
    QString realFileType = {};
    int keyPointLine = 0;
    /// How far the open has come; 0 for no news of that.
    quint8 keyPoint = 0;
    /// Starts the record; stages without a record are dropped.
    bool isInit = false;
    /// Keeps the record in the settings, for the next run to report if this one dies.
    bool needPersist = false;
};

/// Why an open ended without a document.
enum class OpenFileStageCode : quint8 {
    FalsePositive = 0,
    NotFoundWhenRecover = 1,
    ProcessCrashed = 2,
    ProcessNotStarted = 4,
    DownloadFailed = 6,
    EnvironmentFailure = 10,
};

/// "<application name>_<id of the open>"; empty without an application name.
QString openFileRecordKey(int openId, const QString &appName);

void submitOpenFileBasicInfo(int openId, const OpenFileBasicInfo &info);
/// Ends the record and reports it as a failure.
void submitOpenFileStageCode(int openId, const QString &appName, OpenFileStageCode code, const QString &detail);
/// Ends the record without a report.
void discardOpenFileRecord(int openId, const QString &appName);

/// "cloud" or "local"
QString fileStorageType(const QString &fileId, const QString &path);

/// Whether the application's records stay open after the process has answered the request.
bool isOpenDocInfoCollectEnabled(const QString &appName);
bool isGeneralDocOpenInfoFullColEnabled();
/// A name or path as it may be reported.
QString mixUpDocOpenInfoText(const QString &text);
