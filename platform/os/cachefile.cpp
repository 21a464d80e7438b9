#include "cachefile.h"

#include "os/descriptor.h"
#include "os/paths.h"

#include <QFile>
#include <QFileInfo>

#include <climits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace os {
namespace {

constexpr char DraftPattern[] = ".XXXXXX";

// A read or write that a signal or the disk cuts short goes on where it stopped.
template <typename Transfer>
bool transferWhole(qint64 size, Transfer transfer)
{
    for (qint64 done = 0; done < size;) {
        const ssize_t moved = retryOnInterrupt([&] { return transfer(done, size_t(size - done)); });
        if (moved <= 0)
            return false;
        done += moved;
    }
    return true;
}

} // namespace

std::optional<QByteArray> readCacheFile(const QString &path, qint64 size)
{
    const QByteArray name = QFile::encodeName(path);
    const Descriptor file(retryOnInterrupt(
        [&] { return ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW); }));
    struct stat info;
    if (!file || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()
        || info.st_size != size || size > qint64(INT_MAX))
        return std::nullopt;
    QByteArray bytes(int(size), Qt::Uninitialized);
    if (!transferWhole(size, [&](qint64 done, size_t left) { return ::read(file.get(), bytes.data() + done, left); }))
        return std::nullopt;
    return bytes;
}

bool writeCacheFile(const QString &path, const QByteArray &data)
{
    if (!makePrivateDir(QFileInfo(path).path()))
        return false;
    QByteArray draft = QFile::encodeName(path) + DraftPattern;
    // Made with a name of its own and for the user alone, so that writers of the same file never meet.
    const Descriptor file(retryOnInterrupt([&] { return ::mkostemp(draft.data(), O_CLOEXEC); }));
    if (!file)
        return false;
    const bool written = transferWhole(
        data.size(), [&](qint64 done, size_t left) { return ::write(file.get(), data.constData() + done, left); });
    if (written && ::rename(draft.constData(), QFile::encodeName(path).constData()) == 0)
        return true;
    ::unlink(draft.constData());
    return false;
}

} // namespace os
