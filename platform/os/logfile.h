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

/// Opens a log that a program of the suite keeps among its own files, for appending, and makes it the user's alone
/// when it is new. The log is the program's own, never the user's: a link in its place is not followed, so no line
/// lands in a file of the user's that it leads to, and a pipe, a folder, a device or a socket there is left as it is,
/// as is a file that bears other names too. The opening never waits. False when it cannot be opened, and then \a
/// refusal says why, in words.
bool openLogFile(QFile &file, const QString &path, QString *refusal = nullptr);

} // namespace os
