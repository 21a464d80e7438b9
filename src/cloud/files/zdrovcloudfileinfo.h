#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QString>

/// The cloud file behind a document that is being opened.
struct ZDrovCloudFileInfo
{
    bool valid() const { return !fileName.isEmpty(); }
    /// The name without the suffix that the cloud adds to tell files apart.
    QString displayName() const;

    QString fileName;
    qint64 fileSize = 0;
    QDateTime modifiedTime;
    /// Whether a download is identified by the file id alone, and not by the history and roaming ids too.
    bool matchByFileId = false;
    QString fileId;
    /// Empty for the current version.
    QString historyId;
    QString taskId;
    qint64 fileVersion = 0;
    QString groupId;
    QString roamingId;
    /// Who changed the file last.
    QString mender;
    QString deviceType;
    QString useCacheItem = QStringLiteral("false");
    QString fileCachePath;
    QString permission;
    /// The version that the open request asked for.
    qint64 openVersion = 0;
};

Q_DECLARE_METATYPE(ZDrovCloudFileInfo)
