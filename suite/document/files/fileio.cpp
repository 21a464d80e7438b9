#include "fileio.h"

#include "os/descriptor.h"
#include "os/filemodes.h"
#include "os/savefile.h"
#include "os/userfile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

FileResult failureOf(const QFileDevice &file)
{
    return {file.errorString()};
}

// Opened only as a regular file, and never waiting at the opening: a pipe that takes the file's place between a look at
// it and the opening would hold the process there, and a device would give bytes without end.
FileResult openToRead(QFile &file, const QString &path)
{
    QString unreadable;
    switch (os::openUserFile(file, path, &unreadable)) {
    case os::UserFileState::Opened:
        return {};
    case os::UserFileState::Missing:
        return {qt_error_string(ENOENT)};
    case os::UserFileState::Unreadable:
        break;
    }
    return {unreadable};
}

std::function<void()> &beforePlacingFile()
{
    static std::function<void()> step = [] {};
    return step;
}

// Where a new version of the user's file at \a path goes, as the user expects of a save: a link stays and the file that
// it leads to is replaced, whose other names, where it bears more, keep the version that they had, since only a write
// in place reaches them, and a crash in its middle would leave the document torn under every name. A link that leads
// nowhere or round in a loop, and what is not a regular file in the place, a pipe or a device that a replacement would
// destroy, stay as they are.
FileResult openNewVersion(QSaveFile &file, const QString &path)
{
    const os::WriteTarget target = os::writeTargetOf(path);
    if (!target)
        return {target.refusal};
    // A file that the process may not write is not replaced, although its folder would let the replacement in. The
    // rights are the ones that the process holds now: the toolkit's own look judges by the user's rights alone, which
    // a process that has given up some of them no longer has.
    const QByteArray name = QFile::encodeName(target.path);
    if (::faccessat(AT_FDCWD, name.constData(), F_OK, AT_EACCESS) == 0
        && ::faccessat(AT_FDCWD, name.constData(), W_OK, AT_EACCESS) != 0)
        return {QCoreApplication::translate("Document", "The file is not writable")};
    file.setFileName(target.path);
    if (!file.open(QIODevice::WriteOnly))
        return failureOf(file);
    os::giveUserMode(file, target.path);
    return {};
}

} // namespace

FileStamp FileStamp::of(const QString &path)
{
    const QFileInfo file(path);
    return file.exists() ? FileStamp{file.lastModified(), file.size()} : FileStamp();
}

FileResult readFile(const QString &path, qint64 limit, QByteArray &bytes)
{
    QFile file;
    if (const FileResult opened = openToRead(file, path); !opened)
        return opened;
    bytes = file.size() > limit ? file.read(limit) : file.readAll();
    return file.error() == QFile::NoError ? FileResult() : failureOf(file);
}

FileResult writeFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file;
    if (const FileResult opened = openNewVersion(file, path); !opened)
        return opened;
    // The flush is checked here because commit() overlooks its failure.
    if (file.write(bytes) != bytes.size() || !file.flush())
        return failureOf(file);
    beforePlacingFile()();
    return file.commit() ? FileResult() : failureOf(file);
}

void setBeforePlacingFile(std::function<void()> step)
{
    beforePlacingFile() = step ? std::move(step) : [] {};
}

FileResult writePrivateFile(const QString &path, const QByteArray &bytes)
{
    // A link is written through, and what is not a file in its place, or a link that leads nowhere, stays.
    const os::WriteTarget target = os::writeTargetOf(path);
    if (!target)
        return {target.refusal};
    QSaveFile file(target.path);
    if (!file.open(QIODevice::WriteOnly))
        return failureOf(file);
    return file.write(bytes) == bytes.size() && os::commitSaveFile(file) ? FileResult() : failureOf(file);
}

FileResult writeNewPrivateFile(const QString &path, const QByteArray &bytes, bool &taken)
{
    taken = false;
    const auto nameTaken = [&taken] {
        taken = true;
        return FileResult{QCoreApplication::translate("Document", "The name is taken")};
    };
    const auto systemFailure = [](int error) { return FileResult{qt_error_string(error)}; };
    // Whatever bears the name, a link that leads nowhere too, is left as it is, and nothing is written where it leads.
    if (const QFileInfo existing(path); existing.exists() || existing.isSymLink())
        return nameTaken();
    // The content is written whole, and on disk, beside its place under a name that is no backup's. It takes its name
    // only then, in one step that fails when the name is taken: a writer stopped on the way leaves no file under the
    // name, and a reader never meets one that is empty or cut short.
    QTemporaryFile file(path + QStringLiteral(".XXXXXX.tmp"));
    if (!file.open() || !file.setPermissions(QFile::ReadOwner | QFile::WriteOwner) || file.write(bytes) != bytes.size()
        || !file.flush())
        return failureOf(file);
    // A file system that cannot sync at all keeps the content as it can.
    if (os::retryOnInterrupt([&file] { return ::fsync(file.handle()); }) != 0 && errno != EINVAL && errno != ENOSYS)
        return systemFailure(errno);
    const QByteArray from = QFile::encodeName(file.fileName());
    const QByteArray to = QFile::encodeName(path);
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0) {
        file.setAutoRemove(false);
        return {};
    }
    if (errno == EEXIST)
        return nameTaken();
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return systemFailure(errno);
    // A file system that cannot move without replacing lets the name be claimed by an empty file first, which the
    // content then replaces: of two writers of one name, the later finds it taken.
    const os::Descriptor claim(os::retryOnInterrupt(
        [&to] { return ::open(to.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR); }));
    if (!claim)
        return errno == EEXIST ? nameTaken() : systemFailure(errno);
    if (::rename(from.constData(), to.constData()) != 0) {
        const int error = errno;
        // The claim is this writer's own, and nothing else may have taken the name since.
        ::unlink(to.constData());
        return systemFailure(error);
    }
    file.setAutoRemove(false);
    return {};
}

FileResult copyFile(const QString &source, const QString &target)
{
    constexpr qint64 ChunkSize = 1024 * 1024;
    QFile in;
    if (const FileResult opened = openToRead(in, source); !opened)
        return opened;
    QSaveFile out;
    if (const FileResult opened = openNewVersion(out, target); !opened)
        return opened;
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(ChunkSize);
        if (in.error() != QFile::NoError)
            return failureOf(in);
        if (out.write(chunk) != chunk.size())
            return failureOf(out);
    }
    return out.flush() && out.commit() ? FileResult() : failureOf(out);
}
