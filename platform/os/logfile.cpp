#include "logfile.h"

#include "descriptor.h"
#include "placekind_p.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace os {
namespace {

constexpr mode_t LogMode = 0600;

} // namespace

bool openLogFile(QFile &file, const QString &path, QString *refusal)
{
    return openOwnFile(file, path, OwnFileOpening::Append, refusal);
}

namespace {

// How often a writer that finds the file to fill renamed or removed by its last writer, between its opening and its
// lock, opens it again.
constexpr int MostFillingOpenings = 8;

// Opens the file as openOwnFile() does, emptying it only for Truncate; \a why says why not.
Descriptor openOwnDescriptor(const QByteArray &name, OwnFileOpening how, QString *why)
{
    const int opening = how == OwnFileOpening::Append             ? O_APPEND | O_CREAT
                        : how == OwnFileOpening::AppendToExisting ? O_APPEND
                                                                  : O_CREAT;
    Descriptor descriptor(retryOnInterrupt([&] {
        return ::open(name.constData(), O_WRONLY | opening | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK, LogMode);
    }));
    struct stat info;
    if (!descriptor) {
        const int error = errno;
        if (error == ENOENT && how == OwnFileOpening::AppendToExisting) {
            why->clear();
            return descriptor;
        }
        // A link is refused as ELOOP, a pipe that nobody reads as ENXIO, a folder as EISDIR: the place says which.
        *why = ::lstat(name.constData(), &info) == 0 ? notARegularFile(info.st_mode) : QString();
        if (why->isEmpty())
            *why = QString::fromLocal8Bit(std::strerror(error));
        return descriptor;
    }
    if (::fstat(descriptor.get(), &info) != 0) {
        *why = QString::fromLocal8Bit(std::strerror(errno));
    } else {
        *why = notARegularFile(info.st_mode);
        // A file of the program's own bears one name. One with more is another's too, as a file of the user's that a
        // hard link in its place names, which would take the program's bytes or be emptied.
        if (why->isEmpty() && info.st_nlink > 1)
            *why = QStringLiteral("the file has other names too, and may be the user's");
    }
    // Emptied only once it is known to be a regular file: opening with O_TRUNC would empty a device in its place.
    if (why->isEmpty() && how == OwnFileOpening::Truncate && ::ftruncate(descriptor.get(), 0) != 0)
        *why = QString::fromLocal8Bit(std::strerror(errno));
    if (!why->isEmpty())
        descriptor.reset();
    return descriptor;
}

// Gives the open descriptor to \a file, unbuffered, blocking again.
bool openOn(QFile &file, Descriptor &descriptor, QIODevice::OpenMode mode, QString *why)
{
    const int flags = ::fcntl(descriptor.get(), F_GETFL);
    if (flags >= 0)
        ::fcntl(descriptor.get(), F_SETFL, flags & ~O_NONBLOCK);
    if (!file.open(descriptor.get(), mode | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        *why = file.errorString();
        return false;
    }
    descriptor.release();
    return true;
}

bool refused(QString *refusal, const QString &why)
{
    if (refusal)
        *refusal = why;
    return false;
}

} // namespace

bool openOwnFile(QFile &file, const QString &path, OwnFileOpening how, QString *refusal)
{
    QString why;
    Descriptor descriptor = openOwnDescriptor(QFile::encodeName(path), how, &why);
    const QIODevice::OpenMode mode =
        how == OwnFileOpening::Truncate ? QIODevice::WriteOnly : QIODevice::WriteOnly | QIODevice::Append;
    if (descriptor && openOn(file, descriptor, mode, &why))
        return true;
    return refused(refusal, why);
}

bool openFileToFill(QFile &file, const QString &path, bool *held, QString *refusal)
{
    const QByteArray name = QFile::encodeName(path);
    *held = false;
    for (int opening = 0; opening < MostFillingOpenings; ++opening) {
        QString why;
        Descriptor descriptor = openOwnDescriptor(name, OwnFileOpening::Append, &why);
        if (!descriptor)
            return refused(refusal, why);
        // A file system that keeps no locks, as a network folder without its lock service, leaves the file to
        // whoever opens it, as before there were locks.
        if (retryOnInterrupt([&] { return ::flock(descriptor.get(), LOCK_EX | LOCK_NB); }) != 0
            && errno == EWOULDBLOCK) {
            *held = true;
            return refused(refusal, QStringLiteral("another writer is filling it"));
        }
        // The writer that held it last may have put it in its place meanwhile, or removed it: this one opened what is
        // no longer the file at the path.
        struct stat opened;
        struct stat named;
        if (::fstat(descriptor.get(), &opened) != 0 || ::lstat(name.constData(), &named) != 0
            || opened.st_dev != named.st_dev || opened.st_ino != named.st_ino)
            continue;
        if (::ftruncate(descriptor.get(), 0) != 0)
            return refused(refusal, QString::fromLocal8Bit(std::strerror(errno)));
        if (openOn(file, descriptor, QIODevice::WriteOnly, &why))
            return true;
        return refused(refusal, why);
    }
    return refused(refusal, QStringLiteral("other writers keep putting it in its place"));
}

bool isWritersOwnName(const QString &name, const QString &base, const QString &suffix)
{
    // Read by hand: a pattern, or a name filter of a folder's listing, would bring the expression engine's compiler
    // into every start that writes a setting.
    // At least "<base>.0-0<suffix>".
    if (name.size() < base.size() + suffix.size() + 4 || !name.startsWith(base + QLatin1Char('.'))
        || !name.endsWith(suffix))
        return false;
    const QStringView middle = QStringView(name).mid(base.size() + 1, name.size() - base.size() - 1 - suffix.size());
    const int dash = int(middle.indexOf(QLatin1Char('-')));
    const auto digits = [](QStringView part) {
        return !part.isEmpty() && std::all_of(part.begin(), part.end(), [](QChar c) {
            return c >= QLatin1Char('0') && c <= QLatin1Char('9');
        });
    };
    return dash > 0 && digits(middle.left(dash)) && digits(middle.mid(dash + 1));
}

namespace {

// Removes the partial files of the own kind for \a path whose writers have ended. Each is removed while this process
// holds it, so that what it removes is never a file that another writer has taken meanwhile.
void removeLeftOverPartialFiles(const QString &path)
{
    const QFileInfo target(path);
    const QDir folder = target.dir();
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!isWritersOwnName(name, target.fileName(), QStringLiteral(".part")))
            continue;
        QFile left;
        bool held = false;
        if (openFileToFill(left, folder.filePath(name), &held))
            QFile::remove(folder.filePath(name));
    }
}

} // namespace

void removeAbandonedPartialFiles(const QString &folder)
{
    const QDir partials(folder);
    for (const QString &name : partials.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!name.endsWith(QLatin1String(".part")))
            continue;
        const QByteArray path = QFile::encodeName(partials.filePath(name));
        const Descriptor left(retryOnInterrupt(
            [&] { return ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK); }));
        struct stat info;
        if (left && ::fstat(left.get(), &info) == 0 && S_ISREG(info.st_mode) && info.st_nlink == 1
            && lockFileAtOnce(left.get()) && isNamedBy(left.get(), path))
            ::unlink(path.constData());
    }
}

bool openPartialFile(QFile &file, const QString &path, QString *partPath, QString *refusal)
{
    removeLeftOverPartialFiles(path);
    *partPath = path + QStringLiteral(".part");
    bool held = false;
    if (openFileToFill(file, *partPath, &held, refusal) || !held)
        return file.isOpen();
    static std::atomic<quint64> partialFiles{0};
    *partPath = QStringLiteral("%1.%2-%3.part").arg(path).arg(QCoreApplication::applicationPid()).arg(++partialFiles);
    return openFileToFill(file, *partPath, &held, refusal);
}

} // namespace os
