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

#include <fcntl.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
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
QString linkContents(const QByteArray &name)
{
    char target[PATH_MAX];
    const ssize_t length = ::readlink(name.constData(), target, sizeof target);
    return length < 0 ? QString() : QFile::decodeName(QByteArray(target, int(length)));
}

// Why what \a info describes is no folder that the suite may fill and close: empty when it is the user's own.
QString notOwnFolder(const QByteArray &name, const struct stat &info)
{
    if (S_ISLNK(info.st_mode))
        return QStringLiteral("it is a link to %1, which is left as it is").arg(linkContents(name));
    if (S_ISFIFO(info.st_mode))
        return QStringLiteral("a pipe is in its place");
    if (!S_ISDIR(info.st_mode))
        return QStringLiteral("a file is in its place");
    if (info.st_uid != ::geteuid())
        return QStringLiteral("it belongs to another user");
    return {};
}

// The suite's folders, below which every folder is the suite's own and so never a link: one there may lead to a folder
// of the user's, which would get the suite's files and lose its mode.
QStringList suiteFolders()
{
    QStringList folders{configDir(), dataDir(), cacheDir()};
    const QString runtime = baseFolder("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty())
        folders << runtime + SuiteFolder;
    return folders;
}

// The folders that must each be the user's own for \a path to be used as a private folder, outermost first. Folders
// above the suite's may be links, as a home on another disk is; from the suite's folder down, and for the folder itself
// where it lies elsewhere, only the user's own folders are used.
QStringList privateFolderSteps(const QString &path)
{
    const QString folder = pathKey(path);
    if (folder.isEmpty())
        return {};
    QString checkedFrom = folder;
    for (const QString &suite : suiteFolders()) {
        if (isInsideFolder(folder, suite)) {
            checkedFrom = pathKey(suite);
            break;
        }
    }
    QStringList steps{checkedFrom};
    for (const QString &part : folder.mid(checkedFrom.size()).split(u'/', Qt::SkipEmptyParts))
        steps << steps.last() + u'/' + part;
    return steps;
}

// Makes the folder at \a name unless it is there; false, with *why said, unless the user's own folder is there then.
bool haveOwnFolder(const QByteArray &name, QString *why)
{
    struct stat info;
    if (::lstat(name.constData(), &info) != 0) {
        if (errno != ENOENT || (::mkdir(name.constData(), S_IRWXU) != 0 && errno != EEXIST)
            || ::lstat(name.constData(), &info) != 0) {
            *why = QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
    }
    *why = notOwnFolder(name, info);
    return why->isEmpty();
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
    const QStringList steps = privateFolderSteps(path);
    if (steps.isEmpty())
        return false;
    const QString above = QFileInfo(steps.first()).path();
    if (!QFileInfo(above).isDir() && !QDir().mkpath(above)) {
        announceUnwritableOnce(steps.last(), TheFolder, QStringLiteral("%1 cannot be made").arg(above));
        return false;
    }
    QString why;
    for (const QString &step : steps) {
        if (!haveOwnFolder(QFile::encodeName(step), &why)) {
            announceUnwritableOnce(step, TheFolder, why);
            return false;
        }
    }
    // Closed through what was opened, so that a link put there since is not followed.
    const Descriptor opened(
        ::open(QFile::encodeName(steps.last()).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat info;
    if (!opened || ::fstat(opened.get(), &info) != 0 || info.st_uid != ::geteuid()) {
        announceUnwritableOnce(steps.last(), TheFolder,
                               opened ? QStringLiteral("it belongs to another user")
                                      : QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    return (info.st_mode & ACCESSPERMS) == S_IRWXU || ::fchmod(opened.get(), S_IRWXU) == 0;
}

bool isPrivateDir(const QString &path)
{
    const QStringList steps = privateFolderSteps(path);
    struct stat info;
    return !steps.isEmpty() && std::all_of(steps.cbegin(), steps.cend(), [&](const QString &step) {
        const QByteArray name = QFile::encodeName(step);
        return ::lstat(name.constData(), &info) == 0 && notOwnFolder(name, info).isEmpty();
    });
}

bool isOwnedByUser(const QString &path)
{
    struct stat info;
    return ::stat(QFile::encodeName(path), &info) == 0 && info.st_uid == ::geteuid();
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

} // namespace os
