#pragma once

#include <QtGlobal>

#include <functional>

class QFileDevice;
class QString;

namespace os {

/// First thing in each of the suite's programs, before any thread: from then on what the program creates is its user's
/// alone, whatever the umask that it was started with. That umask stays the user's own: for the files that the user
/// places where they choose, and for the programs that this one starts. A suite folder that an earlier version left
/// open to others is closed here, with all that it holds.
void keepCreatedFilesPrivate();
/// The umask that the program was started with; before keepCreatedFilesPrivate(), the one that it has.
quint32 userUmask();

/// For a file that the user places in a folder of their choice, open in \a file and to appear at \a target: a new one
/// gets the mode that the user's umask gives, what it leaves of 0666, and one that replaces another the mode of that
/// one. Inside the suite's per-user folders, or where the mode cannot be set, it stays the user's alone.
void giveUserMode(QFileDevice &file, const QString &target);
/// Makes a folder of the user's with its missing parents, each with the mode that the user's umask gives.
bool makeUserPath(const QString &path);
/// For a folder that the user has just made where they chose, through a control that made it with this program's
/// umask: gives it the mode that the user's umask gives, unless it lies in the suite's per-user folders.
void giveUserFolderMode(const QString &folder);

/// Runs \a start, which starts a program, so that the program begins with the user's umask. Returns what it returns.
int withUserUmask(const std::function<int()> &start);
/// In a child that this program has forked, before it runs another program: gives it the user's umask. Takes no lock
/// and allocates nothing.
void restoreUserUmask();

} // namespace os
