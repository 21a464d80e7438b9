#pragma once

#include <QDir>
#include <QString>

namespace os {

// The suite's per-user folders: "ardooffice" below the XDG base folders, without a trailing slash. They are looked up
// on every call, and only runtimeDir() creates its folder.
QString configDir();
QString dataDir();
QString cacheDir();
// Holds sockets and named objects; only the user may enter it. One for each pair of configuration and data folders,
// below "ardooffice" in the session's runtime folder. Empty when no such folder can be had. Its name is made again only
// when a variable that it comes from has changed; the folder is made again whenever it has gone.
QString runtimeDir();
// When the session names no runtime folder, names for this process and those it starts the one that the toolkit
// falls back to, once that is safely the user's. The toolkit then does not warn, and all of them agree on the folder.
void provideRuntimeDir();

// The running program's file and its folder. Both work before an application object exists.
QString executablePath();
QString installDir();

// The form in which paths are compared or used as keys: cleaned, with its case kept.
QString pathKey(const QString &path);
bool isSamePath(const QString &a, const QString &b);
// Whether the path is the folder or lies below it, by whole components. An empty folder holds nothing.
bool isInsideFolder(const QString &path, const QString &folder);

// Creates the folder with its parents and closes the folder itself to other users. Only the user's own folders are
// used from the suite's folder down, or for the folder itself where it lies elsewhere: a link in the place of one,
// which may lead to a folder of the user's, or anything else that is not the user's folder, is left as it is, named in
// words once, and the call fails. The suite's folder of configuration, data or cache, and a folder elsewhere, may
// itself be the user's own link to a folder of theirs that no one else can write in: that folder is used with the mode
// that it has.
bool makePrivateDir(const QString &path);
// Whether the folder is there, one that makePrivateDir() would use, and closed to writing by others; it makes nothing
// and names nothing.
bool isPrivateDir(const QString &path);
bool isOwnedByUser(const QString &path);
// Removes a folder of the program's own with all that it holds, and true when nothing is left in its place. Only a
// folder is emptied: a link in its place, which may lead to a folder of the user's, and anything else that is no folder
// stay as they are, and the call fails; the links inside it go without being followed.
bool removeOwnFolder(const QString &path);
// The files of the folder whose names end in `suffix`, without case, as the folder's filter "*<suffix>" would list
// them. A name filter compiles a regular expression, which alone would map the expression library's code at start.
QFileInfoList filesWithSuffix(const QDir &folder, const QString &suffix, QDir::SortFlags sort);

// A file in runtimeDir() for a name that may hold any character and be of any length.
QString runtimeFilePath(const QString &name, const QString &suffix);
// The address of the local socket with this name.
QString socketPath(const QString &name);

// Whether a command-line argument is a switch: two or more characters that begin with '-' or '/'. An argument that
// begins with '/' is a path instead when it names an existing file, or when another '/' comes before any '=' or ':'.
bool isSwitch(const QString &argument);

// Whether \a folder lies on a file system that other machines write, whose changes no watch of this one sees; true
// where that cannot be told.
bool isSharedOverTheNetwork(const QByteArray &folder);

} // namespace os
