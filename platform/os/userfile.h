#pragma once

#include "os/damagedfile.h"
#include "os/descriptor.h"

#include <QByteArray>
#include <QString>

class QFile;

namespace os {

/// What looking for a file that holds the user's state found. Only a regular file is read: a pipe in its place would
/// hold the program at the opening, and a folder, a device or a socket holds nothing to read.
enum class UserFileState {
    /// It is there and open.
    Opened,
    /// Nothing is there: the program starts without it and may make it.
    Missing,
    /// Something is there that cannot be read, and it may hold all the user's state: it is neither taken for an empty
    /// file nor written over.
    Unreadable,
};

/// A file that holds the user's state, opened for reading.
struct UserFile
{
    UserFileState state = UserFileState::Missing;
    /// Open for reading, close-on-exec, and blocking again, when opened.
    Descriptor descriptor;
    /// Why it cannot be read, in words ("a pipe is in its place"), when unreadable.
    QString unreadable;

    explicit operator bool() const { return state == UserFileState::Opened; }
};

/// Opens what \a path names for reading, following links, and only if it is a regular file. The opening never waits:
/// a pipe, a folder, a device or a socket in its place, a link that leads nowhere and a file whose mode closes it are
/// unreadable; only a path under which nothing at all is found is missing.
UserFile openUserFile(const QString &path);

/// The same for \a file, which then owns the descriptor; opened so, it bears no name. A path that names one of the
/// program's resources, ":/...", is opened as the toolkit opens it, and is missing when it is not among them.
UserFileState openUserFile(QFile &file, const QString &path, QString *unreadable = nullptr);

/// A file that holds the user's state, read whole.
struct UserFileContents
{
    UserFileState state = UserFileState::Missing;
    QByteArray bytes;
    /// The file that was read, when it was.
    FileIdentity identity;
    QString unreadable;
};

/// Reads what openUserFile() opens, one of the program's resources too; a read that fails leaves it unreadable.
UserFileContents readUserFile(const QString &path);

/// Where a writer that puts a new version of a user's file in place of the old one puts it.
struct WriteTarget
{
    /// The file to replace: \a path itself, or, for a link, the file that it leads to, so that the link stays.
    QString path;
    /// Whether the path given was a link.
    bool throughLink = false;
    /// Why nothing may be written there, in words: a link that leads nowhere, or what is not a regular file in its
    /// place. Such a thing is left as it is.
    QString refusal;

    explicit operator bool() const { return refusal.isEmpty(); }
};

/// Tells a writer what replacing \a path would replace. A link is followed to the file that it leads to, which is
/// replaced in its own folder; a link that leads nowhere is not written through, since the place that it names may be
/// a drive that is not there now, and reading it finds nothing either. A path under which nothing is found may be
/// made.
WriteTarget writeTargetOf(const QString &path);

/// Why the toolkit's lock file at \a path may not be taken: what is in its place, or where a link there leads, is not a
/// regular file. The toolkit opens a lock that it finds to read who holds it, and would wait at the opening of a pipe
/// for a writer that never comes. Empty when nothing or a file is there.
QString notALockFile(const QString &path);

} // namespace os
