#pragma once

#include "files/fileio.h"

#include <optional>

/// What a document's file was when the changes that a backup holds began from it. A document that gets those changes
/// back after a crash asks before its save replaces a file that another program has written since, as a live one does.
struct FileBase
{
    /// Of no file, when the document had none then.
    FileStamp stamp;
    /// The SHA-256 digest of the file's bytes; empty when not known.
    QByteArray digest;
    /// For a copy of a cloud file, the version of the cloud file that it held; 0 when not known.
    qint64 cloudVersion = 0;

    QByteArray toJson() const;
    /// None for text that is not such a record.
    static std::optional<FileBase> fromJson(const QByteArray &json);
};
