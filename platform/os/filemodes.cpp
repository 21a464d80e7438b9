#include "filemodes.h"

#include "os/paths.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <limits>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <ftw.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

namespace os {
namespace {

constexpr mode_t PrivateUmask = S_IRWXG | S_IRWXO;
constexpr mode_t NewFileMode = S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH;
constexpr mode_t NewFolderMode = S_IRWXU | S_IRWXG | S_IRWXO;
// Enough for a walk that each level of folders keeps open.
constexpr int WalkDescriptors = 32;

// Set once, before any thread, and only read after that; a child of a crashed process reads it too.
bool keptPrivate = false;
mode_t startUmask = 0;

mode_t currentUmask()
{
    const mode_t mask = ::umask(PrivateUmask);
    ::umask(mask);
    return mask;
}

bool isInSuiteFolder(const QString &path)
{
    const QString runtimeBase = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString suiteName = QFileInfo(dataDir()).fileName();
    const QString absolute = QFileInfo(path).absoluteFilePath();
    return isInsideFolder(absolute, configDir()) || isInsideFolder(absolute, dataDir())
           || isInsideFolder(absolute, cacheDir())
           || (runtimeBase.startsWith(u'/') && isInsideFolder(absolute, runtimeBase + u'/' + suiteName));
}

int closeToOthers(const char *path, const struct stat *info, int kind, FTW *)
{
    // A link is left alone, and with it whatever it names.
    if (kind == FTW_SL || kind == FTW_SLN || info->st_uid != ::geteuid() || !(info->st_mode & PrivateUmask))
        return 0;
    // The path is looked up again: what it names now is changed only if it is still what the walk saw, so that a link
    // put in place of it or of a folder above it meanwhile leads nowhere. Opened as a path alone, a pipe or a device is
    // not opened for reading.
    const int handle = ::open(path, O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (handle < 0)
        return 0;
    struct stat now;
    if (::fstat(handle, &now) == 0 && now.st_dev == info->st_dev && now.st_ino == info->st_ino) {
        char named[sizeof("/proc/self/fd/") + std::numeric_limits<int>::digits10 + 1];
        std::snprintf(named, sizeof(named), "/proc/self/fd/%d", handle);
        ::chmod(named, now.st_mode & ACCESSPERMS & ~PrivateUmask);
    }
    ::close(handle);
    return 0;
}

// A folder that an earlier version made under a lax umask is open to others, and so is much of what it holds. Its
// contents are closed first and the folder last, so that a walk cut short is done again at the next start.
void closeSuiteFolder(const QString &folder)
{
    const QByteArray name = QFile::encodeName(folder);
    struct stat info;
    if (::lstat(name, &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()
        || !(info.st_mode & PrivateUmask))
        return;
    ::nftw(name, closeToOthers, WalkDescriptors, FTW_PHYS | FTW_DEPTH | FTW_MOUNT);
}

} // namespace

void keepCreatedFilesPrivate()
{
    startUmask = ::umask(PrivateUmask);
    keptPrivate = true;
    for (const QString &folder : {configDir(), dataDir(), cacheDir()})
        closeSuiteFolder(folder);
}

quint32 userUmask()
{
    return keptPrivate ? startUmask : currentUmask();
}

void giveUserMode(QFileDevice &file, const QString &target)
{
    if (isInSuiteFolder(target))
        return;
    struct stat info;
    const mode_t mode =
        ::stat(QFile::encodeName(target), &info) == 0 ? info.st_mode & ACCESSPERMS : NewFileMode & ~mode_t(userUmask());
    const int handle = file.handle();
    if (handle >= 0)
        ::fchmod(handle, mode);
    else
        ::chmod(QFile::encodeName(file.fileName()), mode);
}

bool makeUserPath(const QString &path)
{
    const QString folder = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (QFileInfo(folder).isDir())
        return true;
    const QString parent = QFileInfo(folder).path();
    if (parent == folder || !makeUserPath(parent))
        return false;
    const QByteArray name = QFile::encodeName(folder);
    if (::mkdir(name, NewFolderMode) != 0) {
        // The caller reports why it failed.
        const int error = errno;
        const bool made = error == EEXIST && QFileInfo(folder).isDir();
        errno = error;
        return made;
    }
    if (!isInSuiteFolder(folder))
        ::chmod(name, NewFolderMode & ~mode_t(userUmask()));
    return true;
}

void giveUserFolderMode(const QString &folder)
{
    if (!keptPrivate || isInSuiteFolder(folder))
        return;
    const QByteArray name = QFile::encodeName(folder);
    struct stat info;
    // Only what this program's umask made of a new folder is changed, never a mode that someone set since.
    if (::lstat(name, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid()
        && (info.st_mode & ACCESSPERMS) == (NewFolderMode & ~PrivateUmask))
        ::chmod(name, NewFolderMode & ~mode_t(startUmask));
}

int withUserUmask(const std::function<int()> &start)
{
    if (!keptPrivate || startUmask == PrivateUmask)
        return start();
    int result = 0;
    bool started = false;
    try {
        std::thread([&] {
            // The umask belongs to the file system attributes that the threads share; this one gets its own, which
            // the child copies.
            if (::unshare(CLONE_FS) != 0)
                return;
            ::umask(startUmask);
            result = start();
            started = true;
        }).join();
    } catch (const std::system_error &) {
    }
    // Without a thread of its own the child keeps this program's umask: what it creates stays private.
    return started ? result : start();
}

void restoreUserUmask()
{
    if (keptPrivate)
        ::umask(startUmask);
}

} // namespace os
