#include "paths.h"

#include "os/damagedfile.h"
#include "os/descriptor.h"
#include "os/sha256.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <mutex>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace os {
namespace {

constexpr char SuiteFolder[] = "/ardooffice";
constexpr int NameHashLength = 20;
constexpr int MaxSocketPathBytes = 107;
// How the user hears of a folder that cannot be used.
const QLatin1String TheFolder("the folder");

// The XDG rules say to ignore a relative value.
QString baseFolder(const char *variable)
{
    const QString value = qEnvironmentVariable(variable);
    return value.startsWith(u'/') ? QDir::cleanPath(value) : QString();
}

QString userFolder(const char *variable, const char *belowHome)
{
    const QString base = baseFolder(variable);
    return (base.isEmpty() ? QDir::homePath() + belowHome : base) + SuiteFolder;
}

// A link is refused, because another user could have planted it in a shared folder.
bool claimFolder(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info;
    if (::lstat(name, &info) != 0) {
        ::mkdir(name, S_IRWXU);
        if (::lstat(name, &info) != 0)
            return false;
    }
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        return false;
    return (info.st_mode & ACCESSPERMS) == S_IRWXU || ::chmod(name, S_IRWXU) == 0;
}

QString sharedTempFolder()
{
    const QString path = QStringLiteral("/tmp%1-%2").arg(SuiteFolder).arg(::geteuid());
    return claimFolder(path) ? path : QString();
}

QString hashedName(const QString &name)
{
    return sha256(name.toUtf8()).toHex().left(NameHashLength);
}

// A folder as the system finds it, so that two spellings of one folder, through a link or not, name one configuration.
// The part that does not exist yet is kept as written below the part that does.
QString resolvedFolder(const QString &path)
{
    QString existing = pathKey(path);
    QString rest;
    while (existing.size() > 1) {
        char resolved[PATH_MAX];
        if (::realpath(QFile::encodeName(existing).constData(), resolved))
            return pathKey(QFile::decodeName(resolved) + rest);
        const int slash = existing.lastIndexOf(u'/');
        if (slash < 0)
            break;
        rest.prepend(existing.mid(slash));
        existing.truncate(qMax(slash, 1));
    }
    return pathKey(path);
}

// Where a link leads, as it says.
QString linkContents(int folder, const QByteArray &name)
{
    char target[PATH_MAX];
    const ssize_t length = ::readlinkat(folder, name.constData(), target, sizeof target);
    return length < 0 ? QString() : QFile::decodeName(QByteArray(target, int(length)));
}

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Why what \a info describes is no folder that the suite may fill and close: empty when it is the user's own.
QString notOwnFolder(int folder, const QByteArray &name, const struct stat &info)
{
    if (S_ISLNK(info.st_mode))
        return QStringLiteral("it is a link to %1, which is left as it is").arg(linkContents(folder, name));
    if (S_ISFIFO(info.st_mode))
        return QStringLiteral("a pipe is in its place");
    if (!S_ISDIR(info.st_mode))
        return QStringLiteral("a file is in its place");
    if (info.st_uid != ::geteuid())
        return QStringLiteral("it belongs to another user");
    return {};
}

// The suite's folders of configuration, data and cache, which the user may have moved elsewhere and left a link to in
// their place, as users do to keep a program's files on another disk or with their other settings.
QStringList movableSuiteFolders()
{
    return {configDir(), dataDir(), cacheDir()};
}

// The suite's folders, below which every folder is the suite's own and so never a link: one there may lead to a folder
// of the user's, which would get the suite's files and lose its mode. The runtime folder is made again at each login,
// so a link in its place is nobody's choice.
QStringList suiteFolders()
{
    QStringList folders = movableSuiteFolders();
    const QString runtime = baseFolder("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty())
        folders << runtime + SuiteFolder;
    return folders;
}

// The folders that must each be the user's own for a path to be used as a private folder, outermost first. Folders
// above the suite's may be links, as a home on another disk is; from the suite's folder down, and for the folder itself
// where it lies elsewhere, only the user's own folders are used.
struct PrivateFolderSteps
{
    QStringList steps;
    // Whether the first step is one of movableSuiteFolders(), or a folder outside the suite's.
    bool firstMayBeUsersLink = false;
};

PrivateFolderSteps privateFolderSteps(const QString &path)
{
    const QString folder = pathKey(path);
    if (folder.isEmpty())
        return {};
    PrivateFolderSteps result;
    QString checkedFrom;
    for (const QString &suite : suiteFolders()) {
        if (isInsideFolder(folder, suite)) {
            checkedFrom = pathKey(suite);
            break;
        }
    }
    // A folder elsewhere is one that the user chose, as the backups' folder: a link of theirs there is their choice.
    result.firstMayBeUsersLink = checkedFrom.isEmpty() || movableSuiteFolders().contains(checkedFrom);
    if (checkedFrom.isEmpty())
        checkedFrom = folder;
    result.steps = QStringList{checkedFrom};
    for (const QString &part : folder.mid(checkedFrom.size()).split(u'/', Qt::SkipEmptyParts))
        result.steps << result.steps.last() + u'/' + part;
    return result;
}

constexpr int FolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;

// A folder of the walk, opened; and whether a link of the user's in its place led to it.
struct OwnFolder
{
    Descriptor descriptor;
    bool throughUsersLink = false;
};

// Whether no one but the user can write in a folder of theirs of this mode: others cannot, and nor can its group,
// unless it is the user's own, which bears their name and holds no other member, as the group that many systems give
// each user makes of every folder that they make.
bool onlyUserWrites(const struct stat &info)
{
    if (info.st_mode & S_IWOTH)
        return false;
    if (!(info.st_mode & S_IWGRP))
        return true;
    // Any thread makes folders: the reentrant forms, with room for the longest entry that the system names.
    const long most = std::max({::sysconf(_SC_GETPW_R_SIZE_MAX), ::sysconf(_SC_GETGR_R_SIZE_MAX), 16384L});
    std::vector<char> userEntry(size_t(most), '\0');
    std::vector<char> groupEntry(size_t(most), '\0');
    passwd userFound;
    passwd *user = nullptr;
    group groupFound;
    group *owning = nullptr;
    if (::getpwuid_r(::geteuid(), &userFound, userEntry.data(), userEntry.size(), &user) != 0 || !user
        || user->pw_gid != info.st_gid
        || ::getgrgid_r(info.st_gid, &groupFound, groupEntry.data(), groupEntry.size(), &owning) != 0 || !owning
        || std::strcmp(owning->gr_name, user->pw_name) != 0)
        return false;
    for (char **member = owning->gr_mem; *member; ++member) {
        if (std::strcmp(*member, user->pw_name) != 0)
            return false;
    }
    return true;
}

// Follows the user's own link in the place of the suite's folder \a name to the folder that it leads to: one of the
// user's that no one else can write in, used with the mode that it has. Null, with *why said, otherwise.
OwnFolder followUsersLink(int parent, const QByteArray &name, QString *why)
{
    Descriptor followed(
        retryOnInterrupt([&] { return ::openat(parent, name.constData(), FolderFlags & ~O_NOFOLLOW); }));
    const int error = errno;
    struct stat info;
    const QString link = linkContents(parent, name);
    if (!followed) {
        *why = QStringLiteral("it is a link to %1, which leads to no folder that can be used (%2) and is left as it is")
                   .arg(link, systemReason(error));
        return {};
    }
    if (::fstat(followed.get(), &info) != 0 || info.st_uid != ::geteuid()) {
        *why = QStringLiteral("it is a link to %1, a folder of another user, which is left as it is").arg(link);
        return {};
    }
    if (!onlyUserWrites(info)) {
        *why =
            QStringLiteral("it is a link to %1, a folder that others can write in, which is left as it is").arg(link);
        return {};
    }
    return {std::move(followed), true};
}

// Opens the folder \a name in the folder \a parent, making it first where it is absent and \a make asks. A link in its
// place is never followed, save as followUsersLink() does where \a mayBeUsersLink. Null, with *why said, unless it is
// the user's own folder.
OwnFolder openOwnFolder(int parent, const QByteArray &name, bool make, bool mayBeUsersLink, QString *why)
{
    const auto open = [&] { return retryOnInterrupt([&] { return ::openat(parent, name.constData(), FolderFlags); }); };
    Descriptor opened(open());
    if (!opened && errno == ENOENT && make) {
        if (::mkdirat(parent, name.constData(), S_IRWXU) != 0 && errno != EEXIST) {
            *why = systemReason(errno);
            return {};
        }
        opened = Descriptor(open());
    }
    struct stat info;
    if (!opened) {
        const int error = errno;
        if (::fstatat(parent, name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
            *why = systemReason(errno);
            return {};
        }
        if (S_ISLNK(info.st_mode) && mayBeUsersLink && info.st_uid == ::geteuid())
            return followUsersLink(parent, name, why);
        *why = notOwnFolder(parent, name, info);
        // The user's own folder that its mode closes.
        if (why->isEmpty())
            *why = systemReason(error);
        return {};
    }
    if (::fstat(opened.get(), &info) != 0 || info.st_uid != ::geteuid()) {
        *why = QStringLiteral("it belongs to another user");
        return {};
    }
    return {std::move(opened), false};
}

// The private folder that \a path names, opened one step at a time through the folder above, so that a link put in
// the place of one between a look and the next step is never followed. Null, with *why said of the folder *where,
// unless each step is the user's own folder; the steps that are absent are made when \a make asks.
OwnFolder openPrivateFolder(const QString &path, bool make, QString *where, QString *why)
{
    const PrivateFolderSteps walk = privateFolderSteps(path);
    if (walk.steps.isEmpty()) {
        *where = path;
        *why = QStringLiteral("it names no folder");
        return {};
    }
    *where = walk.steps.last();
    const QString above = QFileInfo(walk.steps.first()).path();
    if (make && !QFileInfo(above).isDir() && !QDir().mkpath(above)) {
        *why = QStringLiteral("%1 cannot be made").arg(above);
        return {};
    }
    OwnFolder folder{Descriptor(retryOnInterrupt([&] {
                         return ::open(QFile::encodeName(above).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
                     })),
                     false};
    if (!folder.descriptor) {
        *why = QStringLiteral("%1 cannot be opened: %2").arg(above, systemReason(errno));
        return {};
    }
    for (int i = 0; i < walk.steps.size(); ++i) {
        const QString &step = walk.steps.at(i);
        OwnFolder next = openOwnFolder(folder.descriptor.get(), QFile::encodeName(QFileInfo(step).fileName()), make,
                                       i == 0 && walk.firstMayBeUsersLink, why);
        if (!next.descriptor) {
            *where = step;
            return {};
        }
        folder = std::move(next);
    }
    return folder;
}

// The runtime folder of this configuration and data folder, claimed.
QString makeRuntimeDir()
{
    const QString base = baseFolder("XDG_RUNTIME_DIR");
    QString suite;
    if (!base.isEmpty()) {
        const QString path = base + SuiteFolder;
        if (claimFolder(path) || (QDir().mkpath(base) && claimFolder(path)))
            suite = path;
    }
    if (suite.isEmpty())
        suite = sharedTempFolder();
    // The command channel, the cloud service's sockets and every named object live here, so the programs that meet in
    // it are those of one configuration and one data folder: a launch with settings and accounts of its own never hands
    // its files to a shell of other ones, nor signs in through their service, whatever runtime folder they share.
    const QString own =
        suite.isEmpty() ? QString()
                        : suite + u'/' + hashedName(resolvedFolder(configDir()) + u'\n' + resolvedFolder(dataDir()));
    return !own.isEmpty() && claimFolder(own) ? own : QString();
}

} // namespace

QString configDir()
{
    // The registry asks for it on every read. It is made again when either variable that it comes from has changed.
    struct Made
    {
        std::mutex mutex;
        QByteArray config;
        QByteArray home;
        bool valid = false;
        QString path;
    };
    // Never destroyed: static destructors still use settings.
    static auto *const made = new Made;
    // Read under the toolkit's lock, which its changes to the environment take: any thread reads settings, and a change
    // that adds a variable may move the environment's table while a plain getenv() walks it.
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    const QByteArray home = qgetenv("HOME");
    const std::lock_guard guard(made->mutex);
    if (!made->valid || made->config != config || made->home != home) {
        made->path = userFolder("XDG_CONFIG_HOME", "/.config");
        made->config = config;
        made->home = home;
        made->valid = true;
    }
    return made->path;
}

QString dataDir()
{
    return userFolder("XDG_DATA_HOME", "/.local/share");
}

QString cacheDir()
{
    return userFolder("XDG_CACHE_HOME", "/.cache");
}

QString runtimeDir()
{
    // Asked for by every named object and socket. Its name takes two resolved folders and a digest, so it is made again
    // only when a variable that it comes from has changed; the folder itself is claimed on every call, and made again
    // should it have gone.
    struct Made
    {
        std::mutex mutex;
        QByteArrayList variables;
        QString path;
    };
    // Never destroyed: static destructors still open named objects.
    static auto *const made = new Made;
    // Read under the toolkit's lock, as configDir() reads them.
    QByteArrayList variables;
    for (const char *variable : {"XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "HOME"})
        variables << qgetenv(variable);
    const std::lock_guard guard(made->mutex);
    if (!made->path.isEmpty() && made->variables == variables && claimFolder(made->path))
        return made->path;
    made->path = makeRuntimeDir();
    made->variables = variables;
    return made->path;
}

void provideRuntimeDir()
{
    if (!baseFolder("XDG_RUNTIME_DIR").isEmpty())
        return;
    const passwd *user = ::getpwuid(::geteuid());
    const QString name = user ? QFile::decodeName(user->pw_name) : QString::number(::geteuid());
    const QString path = QDir::tempPath() + QStringLiteral("/runtime-") + name;
    if (claimFolder(path))
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(path));
}

QString executablePath()
{
    static const QString path = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    return path;
}

QString installDir()
{
    static const QString path = QFileInfo(executablePath()).path();
    return path;
}

QString pathKey(const QString &path)
{
    return QDir::cleanPath(path);
}

bool isSamePath(const QString &a, const QString &b)
{
    return pathKey(a) == pathKey(b);
}

bool isInsideFolder(const QString &path, const QString &folder)
{
    if (folder.isEmpty())
        return false;
    const QString prefix = pathKey(folder);
    return (pathKey(path) + u'/').startsWith(prefix.endsWith(u'/') ? prefix : prefix + u'/') && !path.isEmpty();
}

bool makePrivateDir(const QString &path)
{
    QString where;
    QString why;
    const OwnFolder folder = openPrivateFolder(path, true, &where, &why);
    if (!folder.descriptor) {
        announceUnwritableOnce(where, TheFolder, why);
        return false;
    }
    // The folder that the user's link leads to is theirs, and keeps its mode: what the suite puts there is closed
    // to others by its own.
    struct stat info;
    if (folder.throughUsersLink)
        return true;
    if (::fstat(folder.descriptor.get(), &info) == 0
        && ((info.st_mode & ACCESSPERMS) == S_IRWXU || ::fchmod(folder.descriptor.get(), S_IRWXU) == 0))
        return true;
    announceUnwritableOnce(where, TheFolder,
                           QStringLiteral("it cannot be closed to other users: %1").arg(systemReason(errno)));
    return false;
}

bool isPrivateDir(const QString &path)
{
    QString where;
    QString why;
    const OwnFolder folder = openPrivateFolder(path, false, &where, &why);
    // One that others can write in is not private, whatever its owner: they could put a link in a file's place there.
    // That a link of the user's leads to was looked at as it was followed.
    struct stat info;
    return folder.descriptor
           && (folder.throughUsersLink
               || (::fstat(folder.descriptor.get(), &info) == 0 && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0));
}

bool isOwnedByUser(const QString &path)
{
    struct stat info;
    return ::stat(QFile::encodeName(path), &info) == 0 && info.st_uid == ::geteuid();
}

bool removeOwnFolder(const QString &path)
{
    struct stat info;
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return errno == ENOENT;
    // The toolkit would empty the folder that a link leads to and fail only at the link itself.
    return S_ISDIR(info.st_mode) && QDir(path).removeRecursively();
}

QFileInfoList filesWithSuffix(const QDir &folder, const QString &suffix, QDir::SortFlags sort)
{
    QFileInfoList files = folder.entryInfoList(QDir::Files, sort);
    files.erase(
        std::remove_if(files.begin(), files.end(),
                       [&](const QFileInfo &file) { return !file.fileName().endsWith(suffix, Qt::CaseInsensitive); }),
        files.end());
    return files;
}

QString runtimeFilePath(const QString &name, const QString &suffix)
{
    const QString folder = runtimeDir();
    return folder.isEmpty() ? QString() : folder + u'/' + hashedName(name) + suffix;
}

QString socketPath(const QString &name)
{
    const QString suffix = QStringLiteral(".sock");
    const QString path = runtimeFilePath(name, suffix);
    if (QFile::encodeName(path).size() <= MaxSocketPathBytes)
        return path;
    // Hashing the whole path keeps runs with different runtime folders apart.
    const QString folder = sharedTempFolder();
    return folder.isEmpty() ? QString() : folder + u'/' + hashedName(path) + suffix;
}

bool isSwitch(const QString &argument)
{
    if (argument.size() < 2)
        return false;
    if (!argument.startsWith(u'/'))
        return argument.startsWith(u'-');
    for (const QChar c : argument.midRef(1)) {
        if (c == u'/')
            return false;
        if (c == u'=' || c == u':')
            break;
    }
    return !QFileInfo::exists(argument);
}

bool isSharedOverTheNetwork(const QByteArray &folder)
{
    constexpr long NetworkTypes[] = {
        0x6969,     // NFS
        0x517b,     // SMB
        0xff534d42, // CIFS
        0xfe534d42, // SMB2
        0x65735546, // FUSE, as sshfs
        0x01021997, // 9P
        0x00c36400, // Ceph
        0x5346414f, // AFS
        0x73757245, // Coda
        0x47504653, // GPFS
        0x0bd00bd0, // Lustre
    };
    struct statfs info;
    if (::statfs(folder.constData(), &info) != 0)
        return true;
    return std::find(std::begin(NetworkTypes), std::end(NetworkTypes), long(info.f_type)) != std::end(NetworkTypes);
}

} // namespace os
