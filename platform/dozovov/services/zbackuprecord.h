#pragma once

#include "os/damagedfile.h"
#include "os/userfile.h"

#include <QMap>
#include <QSet>
#include <QString>

#include <optional>

// An application's list of the documents that have unsaved changes, each with its latest backup: "rcvr_<app>.ini" in
// the default backup folder, an XML document that the document processes write and the shell reads at its start
// (`<recover><files><file id="<document>" backup="<backup>" pid="<pid>" program="<name>"/></files></recover>`, the
// paths in home-relative notation). An entry names the run that owns its backup, the shell whose document it is: while
// that run lives, no other run recovers the backup, replaces it or takes it off. One that names no run, as those of
// older versions, or a run that has ended, is a crash's, and whoever recovers it takes it over.
// A list that does not read to its end is kept whole and replaced by one that names every backup that can still be
// found: those that it names before its fault, and the backups of the application's documents that lie in the backup
// folders and that no list names. One that cannot be read at all (a pipe, a folder, a link that leads nowhere, a mode
// that closes it) stays as it is, and nothing is recorded over it.
// A document process announces each backup on the list before it writes it, in a part of its own that older versions
// neither read nor keep (`<pending><file id=".." backup=".." pid=".." program=".." writer=".." writerProgram=".."
// size=".." replaces=".."/>`, replaces naming the backup that the list named for the document then). Once the process
// that announced it has gone, a backup that is on disk takes the place that it was to take: a kill between the writing
// of a backup and its listing loses none of the changes that it holds.
namespace ZBackupRecord {

/// Document (its path, or the id of one without a path) to its backup's path.
using Entries = QMap<QString, QString>;

/// The run that owns an entry's backup.
struct Owner
{
    qint64 pid = 0;
    /// The file name of its executable, so that an id that has gone to another program is not taken for the run.
    QString program;

    bool operator==(const Owner &other) const { return pid == other.pid && program == other.program; }
    bool operator!=(const Owner &other) const { return !(*this == other); }
    /// Whether the run still lives; false for an entry that names none.
    bool isAlive() const;
    /// The running process \a pid.
    static Owner process(qint64 pid);
};
using Owners = QMap<QString, Owner>;

/// A backup that a document process is writing, announced before its file takes its name.
struct Pending
{
    QString document;
    QString backup;
    /// The run that is to own it, as an entry's owner.
    Owner owner;
    /// The process that writes it.
    Owner writer;
    /// How long it is to be, so that a file under its name that is not all of it, as a file system that cannot move a
    /// file without replacing another leaves it for a moment, is not taken for it.
    qint64 size = 0;
    /// The backup that the list named for the document as this one was announced, empty for none; unset for an
    /// announcement that does not tell, as those of older versions.
    std::optional<QString> replaces;

    bool operator==(const Pending &other) const
    {
        return document == other.document && backup == other.backup && owner == other.owner && writer == other.writer
               && size == other.size && replaces == other.replaces;
    }
};
using PendingBackups = QList<Pending>;

/// How the files are named to the user and in the log.
extern const QString What;

/// The applications that keep lists, by the names used in the lists' file names.
QStringList applications();
QString pathOf(const QString &appName);

struct Reading
{
    os::UserFileState state = os::UserFileState::Missing;
    /// What it names before any fault.
    Entries entries;
    /// The owners that the entries name; an entry that names none is missing.
    Owners owners;
    /// The backups announced by processes that are still writing them. Those of processes that have gone are in the
    /// entries already when their files are on disk, and are gone otherwise.
    PendingBackups pending;
    /// Whether the entries or the announcements differ from what the file says, as a backup of a writer that has gone
    /// took its place, or one that it never wrote was forgotten.
    bool settled = false;
    /// Why it does not read to its end; empty for a sound one.
    QString damage;
    /// Why it cannot be read at all.
    QString unreadable;
    os::FileIdentity identity;

    bool isDamaged() const { return !damage.isEmpty(); }
};

/// Never waits at the opening.
Reading read(const QString &path);

/// Whether the list's \a listed names \a backup: the folder may have moved since, with the backups in it.
bool namesBackup(const QString &listed, const QString &backup);
/// The first name of the application's new documents, \a untitledName with its number, that neither \a entries nor a
/// running process has taken; empty when the application has no such name.
QString freeNewDocumentName(const QString &appName, const QString &untitledName, const Entries &entries);
/// What the application calls a new document, "%1" its number; empty for one that has no such name.
QString untitledNameOf(const QString &appName);

/// The application's documents whose backups lie in the backup folders while no list names them, each with its newest
/// backup. A backup is the application's when the note beside it names a document of one of its kinds, or, for a
/// document without a path, when its name is that of the application's new documents; one older than its document's
/// file is left out, as a save came after it. \a listed are the names of the backups that the lists name.
Entries unlistedBackups(const QString &appName, const QSet<QString> &listed);

/// Sets aside the damaged list \a damaged that \a path named when it was read, and puts in its place one that names
/// every backup of the application that can still be found; what it names then. Call it holding the list's lock. None
/// when the damaged list stays in the way.
std::optional<Entries> mend(const QString &appName, const QString &path, const Reading &damaged);

/// Writes the list for its owner alone, each entry with its owner in \a owners, if any, and the backups still being
/// written; an empty one is removed, unless a link stands in its place. False when it cannot be written.
bool store(const QString &path, const Entries &entries, const Owners &owners = {}, const PendingBackups &pending = {});

/// What storeOver() did.
enum class Stored { Written, Replaced, Failed };
/// As store(), only while the list is still the file \a readAs that the change was made to (empty when none was there):
/// a writer that went on without the lock, as when its holder was stopped, may have written another meanwhile, which
/// stays, and Replaced says so, for the change to be made again to that one. Where it Failed, \a error, if given, is
/// told why, as the system says it ("No space left on device").
Stored storeOver(const QString &path, const Entries &entries, const Owners &owners, const PendingBackups &pending,
                 const os::FileIdentity &readAs, QString *error = nullptr);

} // namespace ZBackupRecord
