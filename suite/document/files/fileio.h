#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

/// How an operation on a file ended.
struct FileResult
{
    /// Why it failed, for the user; empty on success.
    QString error;

    explicit operator bool() const { return error.isEmpty(); }
};

/// Tells whether a file has been written since it was last looked at.
struct FileStamp
{
    QDateTime modified;
    qint64 size = -1;

    static FileStamp of(const QString &path);
    bool exists() const { return size >= 0; }
    bool operator==(const FileStamp &other) const { return modified == other.modified && size == other.size; }
};

/// Reads up to \a limit bytes of a regular file.
FileResult readFile(const QString &path, qint64 limit, QByteArray &bytes);

// These leave the target as it was unless all of the new content is on disk, and write through a symbolic link. The
// first and the last, for the user's documents, keep the target's permissions and give a new one the mode that the
// user's umask gives; writePrivateFile(), for the user's own state, leaves it to the owner alone, whatever it allowed
// before.
FileResult writeFile(const QString &path, const QByteArray &bytes);
/// What happens in writeFile() once the new content is whole on disk beside the file, before it takes the file's place:
/// nothing, unless something is to stand still or go right there.
void setBeforePlacingFile(std::function<void()> step);
FileResult writePrivateFile(const QString &path, const QByteArray &bytes);
/// As writePrivateFile(), for a file that must be new: whatever bears its name already, also what another process puts
/// there while this one writes, stays as it is, and then \a taken is set and nothing is written. The file appears under
/// its name only once all of it is on disk.
FileResult writeNewPrivateFile(const QString &path, const QByteArray &bytes, bool &taken);
FileResult copyFile(const QString &source, const QString &target);
