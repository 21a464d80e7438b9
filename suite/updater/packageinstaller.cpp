#include "packageinstaller.h"

#include "desktopentry.h"
#include "os/filemodes.h"
#include "os/folderhold.h"
#include "os/paths.h"
#include "os/process.h"
#include "os/savefile.h"
#include "os/userfile.h"
#include "zrt/signature.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>

namespace updater {
namespace {

constexpr int TrailerSize = 80;
constexpr quint32 ModeMask = 0755;
constexpr quint32 DefaultFileMode = 0644;
constexpr quint32 DefaultFolderMode = 0755;

QFile::Permissions permissionsOf(quint32 mode)
{
    // QFile's permissions hold the owner's bits twice, as owner and as user.
    QFile::Permissions permissions;
    const std::pair<quint32, QFile::Permissions> bits[] = {
        {S_IRUSR, QFile::ReadOwner | QFile::ReadUser},
        {S_IWUSR, QFile::WriteOwner | QFile::WriteUser},
        {S_IXUSR, QFile::ExeOwner | QFile::ExeUser},
        {S_IRGRP, QFile::ReadGroup},
        {S_IXGRP, QFile::ExeGroup},
        {S_IROTH, QFile::ReadOther},
        {S_IXOTH, QFile::ExeOther},
    };
    for (const auto &[bit, permission] : bits) {
        if (mode & bit)
            permissions |= permission;
    }
    return permissions;
}

quint32 maskedMode(const zrt::zip::Entry &entry)
{
    const quint32 bits = entry.mode & ModeMask;
    if (entry.isDirectory())
        return bits ? bits | S_IRWXU : DefaultFolderMode;
    return bits ? bits | S_IRUSR | S_IWUSR : DefaultFileMode;
}

void removeTree(const QString &folder)
{
    std::error_code ignored;
    std::filesystem::remove_all(QFile::encodeName(folder).toStdString(), ignored);
}

// Offsets that the ZIP reader takes are bounded by the payload, so the trailer is never read as a record.
std::optional<QVector<zrt::zip::Entry>> listPayload(QFile &file, qint64 payloadSize)
{
    return zrt::zip::listEntries(file, payloadSize);
}

// Whether a running program's file lies in the folder.
bool runsFrom(const QString &folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    if (canonical.isEmpty())
        return false;
    const QDir processes(QStringLiteral("/proc"));
    for (const QString &entry : processes.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        entry.toLongLong(&number);
        if (number && os::isInsideFolder(QFile::symLinkTarget(processes.filePath(entry + "/exe")), canonical))
            return true;
    }
    return false;
}

} // namespace

bool isAcceptableEntry(const zrt::zip::Entry &entry)
{
    QByteArray name = entry.name;
    if (name.endsWith('/'))
        name.chop(1);
    if (name.isEmpty() || name.startsWith('/') || name.contains('\0') || entry.encrypted)
        return false;
    for (const QByteArray &part : name.split('/')) {
        if (part.isEmpty() || part == "." || part == "..")
            return false;
    }
    const quint32 type = entry.mode & S_IFMT;
    if (type != 0 && type != S_IFREG && type != S_IFDIR)
        return false;
    return entry.method == 0 || entry.method == 8;
}

PackageInstaller::PackageInstaller(const zrt::install::Layout &layout, const QString &packagePath,
                                   const QString &version)
    : m_layout(layout)
    , m_path(packagePath)
    , m_version(version)
{
}

QString PackageInstaller::partialDir() const
{
    return m_layout.versionsDir() + "/." + m_version + ".partial";
}

QString PackageInstaller::targetDir() const
{
    return m_layout.versionPrefix(m_version);
}

PackageInstaller::Result PackageInstaller::open()
{
    if (!zrt::zsafe::hasValidSignature(m_path))
        return Result::NotSigned;
    QFile file;
    if (os::openUserFile(file, m_path) != os::UserFileState::Opened || file.size() <= TrailerSize)
        return Result::Damaged;
    m_payloadSize = file.size() - TrailerSize;
    const auto entries = listPayload(file, m_payloadSize);
    if (!entries || entries->isEmpty())
        return Result::Damaged;
    m_entries = *entries;
    m_unpackedSize = 0;
    for (const zrt::zip::Entry &entry : qAsConst(m_entries)) {
        if (!isAcceptableEntry(entry))
            return Result::BadEntry;
        m_unpackedSize += entry.size;
        if (m_unpackedSize > MaxUnpackedSize)
            return Result::Oversized;
    }
    const QByteArray versionName = QFile::encodeName(versionEntryName());
    for (const zrt::zip::Entry &entry : qAsConst(m_entries)) {
        if (entry.name == versionName) {
            QBuffer text;
            // The version file is a line; a larger entry is no version file.
            if (entry.size > 64 || !text.open(QIODevice::WriteOnly)
                || !zrt::zip::extractEntry(file, entry, text, m_payloadSize))
                return Result::Damaged;
            m_packagedVersion = QString::fromLatin1(text.data()).trimmed();
            return m_packagedVersion == m_version ? Result::Ok : Result::WrongVersion;
        }
    }
    return Result::NoVersionFile;
}

QString PackageInstaller::versionEntryName() const
{
    return QDir::cleanPath(m_layout.installPath + "/version");
}

PackageInstaller::Result PackageInstaller::writeFailed(const QString &path, int error)
{
    m_writeProblem = {path, error};
    return Result::WriteFailed;
}

void PackageInstaller::removeAbandonedInstalls() const
{
    const QDir versions(m_layout.versionsDir());
    for (const QString &name :
         versions.entryList(QDir::Dirs | QDir::Hidden | QDir::NoSymLinks | QDir::NoDotAndDotDot)) {
        if (!name.startsWith(u'.') || !name.endsWith(QLatin1String(".partial")))
            continue;
        const QString folder = versions.filePath(name);
        // Where the file system keeps no locks, an install under way cannot be told from one that was cut off: only
        // this version's own goes, which this run fills anew.
        if (const os::FolderHold hold = os::holdFolder(folder); hold.locked || (hold && folder == partialDir()))
            os::removeHeldFolder(hold, folder);
    }
}

PackageInstaller::Result PackageInstaller::unpack(const std::function<void(int)> &percent)
{
    // Another run that installs this version now fills the folder, and keeps it until `current` names the version.
    // What a run that ended left goes while this one holds it.
    const os::FolderHold left = os::holdFolder(partialDir());
    if (left.held)
        return writeFailed(partialDir(), EBUSY);
    if (left)
        os::removeHeldFolder(left, partialDir());
    else
        removeTree(partialDir());
    std::error_code error;
    if (!os::makeUserPath(partialDir()))
        return writeFailed(partialDir(), errno);
    m_hold = os::holdFolder(partialDir());
    if (!m_hold)
        return writeFailed(partialDir(), m_hold.held ? EBUSY : errno);
    QFile::setPermissions(partialDir(), permissionsOf(DefaultFolderMode));
    Result result = unpackInto(partialDir(), percent);
    if (result == Result::Ok && (!carryLauncherLink(partialDir()) || !pointDesktopEntriesAtCurrent(partialDir())))
        result = Result::WriteFailed;
    if (result != Result::Ok) {
        removeTree(partialDir());
        m_hold = {};
        return result;
    }
    std::filesystem::rename(QFile::encodeName(partialDir()).toStdString(), QFile::encodeName(targetDir()).toStdString(),
                            error);
    if (error) {
        removeTree(partialDir());
        m_hold = {};
        return writeFailed(targetDir(), error.value());
    }
    return Result::Ok;
}

PackageInstaller::Result PackageInstaller::unpackInto(const QString &folder, const std::function<void(int)> &percent)
{
    QFile package;
    if (os::openUserFile(package, m_path) != os::UserFileState::Opened || package.size() - TrailerSize != m_payloadSize)
        return Result::Damaged;
    quint64 done = 0;
    int lastPercent = -1;
    const auto report = [&](quint64 bytes) {
        const int now = m_unpackedSize > 0 ? int(bytes * 100 / m_unpackedSize) : 100;
        if (percent && now != lastPercent)
            percent(lastPercent = now);
    };
    QList<QPair<QString, quint32>> folders;
    // A folder that the package does not list gets the mode that the user's umask gives, as the install folder does.
    const auto makeFolder = [this](const QString &path) {
        return os::makeUserPath(path) ? Result::Ok : writeFailed(path, errno);
    };
    for (const zrt::zip::Entry &entry : qAsConst(m_entries)) {
        const QString path = folder + '/' + QDir::cleanPath(QFile::decodeName(entry.name));
        if (entry.isDirectory()) {
            if (makeFolder(path) != Result::Ok)
                return Result::WriteFailed;
            folders.append({path, maskedMode(entry)});
            continue;
        }
        if (makeFolder(QFileInfo(path).path()) != Result::Ok)
            return Result::WriteFailed;
        QFile out(path);
        // A name that came twice, or a file where a folder was, is refused rather than overwritten.
        if (!out.open(QFile::WriteOnly | QFile::NewOnly)) {
            const int error = errno;
            return QFileInfo::exists(path) ? Result::BadEntry : writeFailed(path, error);
        }
        const quint64 before = done;
        if (!zrt::zip::extractEntry(package, entry, out, m_payloadSize,
                                    [&](quint64 written) { report(before + written); })) {
            const int error = errno;
            return out.error() == QFileDevice::NoError ? Result::Damaged : writeFailed(path, error);
        }
        if (!out.flush())
            return writeFailed(path, errno);
        out.close();
        done += entry.size;
        report(done);
        QFile::setPermissions(path, permissionsOf(maskedMode(entry)));
    }
    // Folders get their modes last, so that a folder without write permission could still be filled.
    for (const auto &[path, mode] : qAsConst(folders))
        QFile::setPermissions(path, permissionsOf(mode));
    report(m_unpackedSize);
    return Result::Ok;
}

bool PackageInstaller::carryLauncherLink(const QString &folder)
{
    // A package holds no links, but an installation starts through bin/ardo, a link into its install folder.
    const std::filesystem::path running = QFile::encodeName(m_layout.prefix + "/bin/ardo").toStdString();
    const std::filesystem::path fresh = QFile::encodeName(folder + "/bin/ardo").toStdString();
    std::error_code error;
    if (!std::filesystem::is_symlink(running, error)
        || std::filesystem::symlink_status(fresh, error).type() != std::filesystem::file_type::not_found)
        return true;
    const std::filesystem::path target = std::filesystem::read_symlink(running, error);
    if (error) {
        writeFailed(m_layout.prefix + "/bin/ardo", error.value());
        return false;
    }
    // Only a link that stays inside the prefix is carried over.
    const QString resolved = QDir::cleanPath(folder + "/bin/" + QFile::decodeName(target.c_str()));
    if (target.is_absolute() || !os::isInsideFolder(resolved, folder))
        return true;
    if (!os::makeUserPath(folder + "/bin"))
        error.assign(errno, std::generic_category());
    else
        std::filesystem::create_symlink(target, fresh, error);
    if (error)
        writeFailed(folder + "/bin/ardo", error.value());
    return !error;
}

bool PackageInstaller::pointDesktopEntriesAtCurrent(const QString &folder)
{
    // The package was installed under the maker's folder, which its entry names; here it starts the version that
    // `current` names, as the entry of the version installed by hand does.
    const QDir entries(folder + "/share/applications");
    for (const QString &name : entries.entryList({"*.desktop"}, QDir::Files)) {
        const QString path = entries.filePath(name);
        // Only the version's own entries: a link among them leads outside it, and what it leads to stays as it is.
        if (os::writeTargetOf(path).throughLink)
            continue;
        const os::UserFileContents read = os::readUserFile(path);
        if (read.state != os::UserFileState::Opened)
            continue;
        const QByteArray &before = read.bytes;
        const QByteArray after = desktopentry::withLauncher(before, m_layout.currentLink() + "/bin/ardo");
        if (after == before)
            continue;
        QSaveFile out(path);
        const QFile::Permissions permissions = QFile::permissions(path);
        if (!out.open(QFile::WriteOnly) || out.write(after) != after.size()
            || !os::commitSaveFile(out, os::SaveFileMode::AsSet)) {
            writeFailed(path, errno);
            return false;
        }
        QFile::setPermissions(path, permissions);
    }
    return true;
}

bool PackageInstaller::removeUnusedTarget() const
{
    const QFileInfo target(targetDir());
    if (!target.exists() && !target.isSymLink())
        return true;
    const QString named = QFileInfo(m_layout.currentLink()).canonicalFilePath();
    if ((!named.isEmpty() && named == target.canonicalFilePath()) || runsFrom(targetDir()))
        return false;
    // One that another run has just unpacked stays until that run has pointed `current` at it.
    if (!m_hold && os::holdFolder(targetDir()).held)
        return false;
    if (target.isSymLink() || !target.isDir())
        return QFile::remove(targetDir());
    removeTree(targetDir());
    return !QFileInfo::exists(targetDir());
}

bool PackageInstaller::relinkCurrent() const
{
    // The new link is made beside the old one and renamed over it, so that `current` always names a version.
    const std::filesystem::path root = QFile::encodeName(m_layout.root).toStdString();
    const std::filesystem::path fresh = root / (".current." + std::to_string(QCoreApplication::applicationPid()));
    std::error_code error;
    std::filesystem::remove(fresh, error);
    // Those of runs that were killed before they renamed theirs stay otherwise: each run names its own by its id.
    const QDir folder(m_layout.root);
    for (const QFileInfo &left : folder.entryInfoList({".current.*"}, QDir::AllEntries | QDir::Hidden | QDir::System)) {
        bool numbered = false;
        const qint64 pid = left.fileName().mid(int(sizeof ".current." - 1)).toLongLong(&numbered);
        if (numbered && left.isSymLink() && !os::isProcessAlive(pid))
            QFile::remove(left.filePath());
    }
    std::filesystem::create_symlink(std::filesystem::path("versions") / QFile::encodeName(m_version).toStdString(),
                                    fresh, error);
    if (error)
        return false;
    std::filesystem::rename(fresh, root / "current", error);
    if (error) {
        std::filesystem::remove(fresh, error);
        return false;
    }
    return true;
}

} // namespace updater
