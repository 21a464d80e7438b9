#include "fileio.h"

#include "os/filemodes.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>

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
