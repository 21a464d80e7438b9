#pragma once

#include <QString>

namespace dozovov {

// The lines that tell the user of a file of the suite's own that cannot be read or written, in the same words in
// every program that meets one. \a what names the file as its reader does ("your settings file"), and begins the
// line; \a path is where it is, and the reasons say what stops the reading or the writing.

/// A file that cannot be read at all, which stays where it is.
QString unreadableFileNotice(const QString &what, const QString &path, const QString &why);

/// A file that cannot be written, so that what is changed in it lasts only while the program runs.
QString unwritableFileNotice(const QString &what, const QString &path, const QString &why);

/// A file that can be neither read nor written, as a pipe in its place.
QString unusableFileNotice(const QString &what, const QString &path, const QString &unreadable,
                           const QString &unwritable);

/// A file that could not be read and is kept as \a keptAs, so that the program goes on without it.
QString setAsideFileNotice(const QString &what, const QString &keptAs);

/// \a what with its first letter in capitals, as a line begins.
QString capitalised(const QString &what);

} // namespace dozovov
