#pragma once

#include <QDateTime>
#include <QList>
#include <QMetaType>

enum class RecordType : int {
    // What one record is
    LocalFolder = 1,
    LocalFile = 2,
    NamedFolder = 4,
    /// The list of both kinds of folder.
    LastFolders = 21,
};

/// The fields of a record that is given as a map; getRecordParamKey() has their keys.
enum class RecordParamKey : int {
    FilePath = 1,
    AppName = 2,
    AccessTime = 3,
    Type = 4,
    DisplayName = 5,
    Initiative = 11,
    FileId = 12
};

/// A file or folder that the user has been to. Its path is its key.
struct RecordInfo
{
    RecordType type = RecordType::LocalFile;
    QString filePath;
    QString displayName;
    QString appName;
    QDateTime accessTime;
    /// Pinned: it is not pushed out by newer records.
    bool fixed = false;
    /// The cloud file whose copy the path is, with displayName its own name; empty for a file of this machine.
    QString fileId;
};

using RecordInfoList = QList<RecordInfo>;
Q_DECLARE_METATYPE(RecordInfo)
