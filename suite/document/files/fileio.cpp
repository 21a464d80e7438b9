#include "fileio.h"

#include "os/descriptor.h"
#include "os/filemodes.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

FileResult failureOf(const QFileDevice &file)
{
    return {file.errorString()};
}

// Opening a pipe would block, and replacing a device would destroy it.
FileResult checkRegular(const QString &path)
{
    const QFileInfo file(path);
    if (file.exists() && !file.isFile())
        return {QCoreApplication::translate("Document", "It is not a regular file")};
    return {};
}

FileResult openRegular(QFileDevice &file, QIODevice::OpenMode mode)
{
    if (const FileResult checked = checkRegular(file.fileName()); !checked)
        return checked;
    return file.open(mode) ? FileResult() : failureOf(file);
}

} // namespace

FileStamp FileStamp::of(const QString &path)
{
    const QFileInfo file(path);
    return file.exists() ? FileStamp{file.lastModified(), file.size()} : FileStamp();
}

FileResult readFile(const QString &path, qint64 limit, QByteArray &bytes)
{
    QFile file(path);
    if (const FileResult opened = openRegular(file, QIODevice::ReadOnly); !opened)
        return opened;
    bytes = file.size() > limit ? file.read(limit) : file.readAll();
    return file.error() == QFile::NoError ? FileResult() : failureOf(file);
}

namespace {

enum class Access { AsBefore, OwnerOnly };

FileResult saveFile(const QString &path, const QByteArray &bytes, Access access)
{
    QSaveFile file(path);
    if (const FileResult opened = openRegular(file, QIODevice::WriteOnly); !opened)
        return opened;
    if (access == Access::AsBefore)
        os::giveUserMode(file, path);
    else if (!file.setPermissions(QFile::ReadOwner | QFile::WriteOwner))
        return failureOf(file);
    // The flush is checked here because commit() overlooks its failure.
    return file.write(bytes) == bytes.size() && file.flush() && file.commit() ? FileResult() : failureOf(file);
}

} // namespace

FileResult writeFile(const QString &path, const QByteArray &bytes)
{
    return saveFile(path, bytes, Access::AsBefore);
}

FileResult writePrivateFile(const QString &path, const QByteArray &bytes)
{
    return saveFile(path, bytes, Access::OwnerOnly);
}

FileResult writeNewPrivateFile(const QString &path, const QByteArray &bytes, bool &taken)
{
    taken = false;
    const auto nameTaken = [&taken] {
        taken = true;
        return FileResult{QCoreApplication::translate("Document", "The name is taken")};
    };
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        // What it refuses to replace, a folder or a link that leads nowhere, takes the name as well.
        const QFileInfo existing(path);
        return existing.exists() || existing.isSymLink() ? nameTaken() : failureOf(file);
    }
    if (!file.setPermissions(QFile::ReadOwner | QFile::WriteOwner) || file.write(bytes) != bytes.size()
        || !file.flush())
        return failureOf(file);
    // The name is claimed only once all is written, and the claim is exclusive: of two writers of one name, the later
    // finds it taken. The file that the claim makes is empty until the commit puts the content in its place.
    const os::Descriptor claim(os::retryOnInterrupt([&path] {
        return ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    }));
    if (!claim) {
        const int error = errno;
        return error == EEXIST ? nameTaken() : FileResult{qt_error_string(error)};
    }
    if (!file.commit()) {
        // The claim is this writer's own, and nothing else may have taken the name since.
        QFile::remove(path);
        return failureOf(file);
    }
    return {};
}

FileResult copyFile(const QString &source, const QString &target)
{
    constexpr qint64 ChunkSize = 1024 * 1024;
    QFile in(source);
    QSaveFile out(target);
    if (const FileResult opened = openRegular(in, QIODevice::ReadOnly); !opened)
        return opened;
    if (const FileResult opened = openRegular(out, QIODevice::WriteOnly); !opened)
        return opened;
    os::giveUserMode(out, target);
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(ChunkSize);
        if (in.error() != QFile::NoError)
            return failureOf(in);
        if (out.write(chunk) != chunk.size())
            return failureOf(out);
    }
    return out.flush() && out.commit() ? FileResult() : failureOf(out);
}
