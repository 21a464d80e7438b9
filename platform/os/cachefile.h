#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>

namespace os {

/// Reads a file of the user's cache that holds exactly \a size bytes. Only the user's own regular file is read: a
/// link in its place is not followed, a pipe is not waited for, and a folder, a device, a socket, another user's file
/// or one of another size gives nothing, as does a file that is missing or cannot be read.
std::optional<QByteArray> readCacheFile(const QString &path, qint64 size);

/// Puts \a data in place of the file at \a path whole, or leaves what was there: it is written under a name of its
/// own in the same folder, which is made if need be and closed to other users, and then takes the file's name. A link
/// or a pipe in its place is replaced, not written through, which the log says once; a folder there stays. Any number
/// of writers may write the same file at once, and a reader finds one of their versions whole; the drafts of the file
/// that writers which ended before they were done left, however they ended, go with the next write. False when the
/// file could not be written, as on a full disk, and then no draft is left behind.
bool writeCacheFile(const QString &path, const QByteArray &data);

/// Whether \a ending, what follows a cache file's name in the name of another file beside it, is that of a draft that
/// writeCacheFile() makes of it: one that a writer which was stopped may have left behind.
bool isCacheDraftEnding(QStringView ending);

} // namespace os
