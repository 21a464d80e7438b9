#pragma once

#include <QString>

class QFile;

namespace os {

/// How a file of the program's own is opened for writing.
enum class OwnFileOpening {
    /// Appended to, and made when it is not there.
    Append,
    /// Appended to only when it is there, as a file that another program makes to hear from this one.
    AppendToExisting,
    /// Emptied first, and made when it is not there, as a download's partial file.
    Truncate,
};

/// Opens a file that a program of the suite keeps among its own files for writing, unbuffered, as \a how says, and
/// makes it the user's alone when it is new. A link in its place is not followed, so nothing lands in a file of the
/// user's that it leads to, and a pipe, a folder, a device or a socket there is left as it is, as is a file that bears
/// other names too. The opening never waits. False when it cannot be opened, and then \a refusal says why, in words; a
/// file that is not there, opened to be appended to only then, is refused with no words.
bool openOwnFile(QFile &file, const QString &path, OwnFileOpening how, QString *refusal = nullptr);

/// Opens a file that one writer at a time fills from its start, as a download's partial file, as openOwnFile() opens
/// one to be emptied, and keeps it this writer's alone for as long as \a file holds it open, also while the writer puts
/// it in its final place. One that another writer holds so, however long that one has been stopped, is neither emptied
/// nor written, and \a held says so; one whose writer has ended, however it ended, is emptied and taken over. Where
/// the file system keeps no locks, the file is taken as openOwnFile() takes it.
bool openFileToFill(QFile &file, const QString &path, bool *held, QString *refusal = nullptr);

/// Whether \a name is that of a writer's own file for the file named \a base: `<base>.<pid>-<n><suffix>`.
bool isWritersOwnName(const QString &name, const QString &base, const QString &suffix);

/// Opens the partial file in which a whole file for \a path is filled before it takes the path's place, as
/// openFileToFill() opens one: `<path>.part`, or, while another writer fills that one, one of this process's own beside
/// it, `<path>.<pid>-<n>.part`. The partial files of that own kind whose writers have ended, however they ended, are
/// removed first, and a `<path>.part` of one is taken over; those that writers still fill are left to them. \a partPath
/// names the one that was opened, or the one that could not be.
bool openPartialFile(QFile &file, const QString &path, QString *partPath, QString *refusal = nullptr);

/// Removes from \a folder the partial files that openPartialFile() opened there, for any file, whose writers have
/// ended, however they ended: a killed download of a file that is never fetched again leaves one for good otherwise.
/// Those that writers still fill are left to them, and so is each where the file system keeps no locks, as is what is
/// no such file of the program's own: a link, a pipe, a folder or a file that bears other names too.
void removeAbandonedPartialFiles(const QString &folder);

/// Opens a log that a program of the suite keeps among its own files, for appending, and makes it the user's alone
/// when it is new. The log is the program's own, never the user's: a link in its place is not followed, so no line
/// lands in a file of the user's that it leads to, and a pipe, a folder, a device or a socket there is left as it is,
/// as is a file that bears other names too. The opening never waits. False when it cannot be opened, and then \a
/// refusal says why, in words.
bool openLogFile(QFile &file, const QString &path, QString *refusal = nullptr);

} // namespace os
