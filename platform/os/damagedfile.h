#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

namespace os {

/// Which file a path named when it was read, so that one that another process has put in its place since is told
/// from it. Empty when there was none.
struct FileIdentity
{
    quint64 device = 0;
    quint64 inode = 0;

    bool isEmpty() const { return inode == 0 && device == 0; }
    friend bool operator==(const FileIdentity &a, const FileIdentity &b)
    {
        return a.device == b.device && a.inode == b.inode;
    }
    friend bool operator!=(const FileIdentity &a, const FileIdentity &b) { return !(a == b); }
};

FileIdentity identityOf(int descriptor);
FileIdentity identityOf(const QString &path);

/// What became of a damaged file.
struct DamagedFile
{
    /// Where it is kept now; empty when it stayed where it was.
    QString keptAs;
    /// One line for the log and the user that names the file, what is wrong with it and where it went.
    QString notice;
    /// What the file is, as the caller named it; only for one that was set aside or that cannot be read.
    QString what;
    /// For a file that cannot be read at all and so stays where it is: its path and why it cannot be read.
    QString path;
    QString unreadable;
    /// For a file that cannot be written, so that what the user changes in it is not kept: why not.
    QString unwritable;
};

/// How a damaged file is kept.
enum class SetAside {
    /// Moved away, leaving its place free.
    Move,
    /// Kept under the new name as well, in its place until the writer replaces it in one step, so that a writer killed
    /// in between leaves the file where the program looks for it. The copy that an earlier such keeping left is kept
    /// again rather than another.
    KeepInPlace,
};

/// Keeps a file that cannot be read as what it must hold whole beside its place, as "<name>.damaged-<UTC time>", so
/// that the program can go on without it and nothing that it holds is lost. \a what names the file for the user ("the
/// switches file"), \a reason says what is wrong with it. With \a readAs, the file is moved only while the path still
/// names the one that was read: a sound file that another process has written in its place meanwhile stays. The
/// notice is written as a warning too. A link in its place is neither moved nor replaced: the file stays, and so does
/// one that cannot be moved, as in a folder that cannot be written; the listener hears of either as of a file that
/// cannot be read, whose reason says what is wrong with it and why it stays. \a how says whether the file leaves its
/// place.
DamagedFile setAsideDamaged(const QString &path, const QString &what, const QString &reason,
                            const FileIdentity &readAs = {}, SetAside how = SetAside::Move);

/// Tells the listener of a file that cannot be read at all, as one that its mode closes or a folder in its place: it
/// stays where it is, whole, and the program goes on without what it holds until it can be read. \a what names the
/// file for the user, \a why says what stops the reading.
void announceUnreadable(const QString &path, const QString &what, const QString &why);

/// Tells the listener of a file that cannot be written, so that what is changed in it is not stored there until it can
/// be; what the program keeps meanwhile is the writer's to say. \a why says what stops the writing.
void announceUnwritable(const QString &path, const QString &what, const QString &why);

/// The same, once for each file and reason in this process: for a writer that meets the same obstacle at each write.
void announceUnwritableOnce(const QString &path, const QString &what, const QString &why);

/// Hears of each file that this process sets aside or cannot read, on the thread that set it aside: first of those set
/// aside before, then of each one as it goes. One listener at a time; an empty one ends the listening.
void setDamagedFileListener(std::function<void(const DamagedFile &)> listener);

} // namespace os
