#include "cachefile.h"

#include "os/descriptor.h"
#include "os/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <climits>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace os {
namespace {

// A draft bears the file's name and this ending, with the six characters that mkostemp() chooses in place of the Xs:
// its own, so that no file that another hand named after the cache's file is taken for a draft.
constexpr char DraftPattern[] = ".draft-XXXXXX";
constexpr int DraftChosenCharacters = 6;
// How often a draft is made anew when another writer takes it for abandoned before it is locked.
constexpr int MostDraftings = 8;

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

// The cache's files bear names that only the cache gives, in a folder of the user's alone: whatever else stands under
// such a name is the cache's to replace. The log says so once, for whoever put it there and looks for it.
void noteReplaced(const QByteArray &path)
{
    static std::atomic_bool told{false};
    struct stat info;
    if (told || ::lstat(path.constData(), &info) != 0 || S_ISREG(info.st_mode) || S_ISDIR(info.st_mode)
        || told.exchange(true))
        return;
    qInfo("A link or a pipe in the place of a cache file, as at %s, is replaced by the file; what a link leads to is "
          "left as it is",
          path.constData());
}

// Removes the drafts of the file that writers which ended before theirs took its name left: a writer holds its draft
// locked for as long as it writes it.
void removeAbandonedDrafts(const QString &path)
{
    const QFileInfo target(path);
    const QDir folder = target.dir();
    const QString pattern =
        target.fileName() + QLatin1String(DraftPattern, int(sizeof DraftPattern) - 1 - DraftChosenCharacters) + u'*';
    for (const QString &draft : folder.entryList({pattern}, QDir::Files | QDir::Hidden | QDir::System)) {
        if (!isCacheDraftEnding(QStringView(draft).mid(target.fileName().size())))
            continue;
        const QByteArray name = QFile::encodeName(folder.filePath(draft));
        const Descriptor file(retryOnInterrupt(
            [&] { return ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW); }));
        if (file && lockFileAtOnce(file.get()) && isNamedBy(file.get(), name))
            ::unlink(name.constData());
    }
}

// Makes a draft of the file under a name of its own, locked; nothing where it cannot be made.
Descriptor makeDraft(QByteArray &draft, const QString &path)
{
    for (int drafting = 0; drafting < MostDraftings; ++drafting) {
        draft = QFile::encodeName(path) + DraftPattern;
        // Made with a name of its own and for the user alone, so that writers of the same file never meet.
        Descriptor file(retryOnInterrupt([&] { return ::mkostemp(draft.data(), O_CLOEXEC); }));
        if (!file)
            return file;
        // Another writer that looked at the drafts before this one locked its own took it for abandoned, and holds
        // or removed it: a new draft takes its place.
        if (lockFileAtOnce(file.get()) && isNamedBy(file.get(), draft))
            return file;
        if (isNamedBy(file.get(), draft))
            ::unlink(draft.constData());
    }
    return Descriptor();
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

bool isCacheDraftEnding(QStringView ending)
{
    const QLatin1String fixed(DraftPattern, int(sizeof DraftPattern) - 1 - DraftChosenCharacters);
    if (ending.size() != fixed.size() + DraftChosenCharacters || !ending.startsWith(fixed))
        return false;
    // The characters that mkostemp() chooses from.
    const auto chosen = ending.mid(fixed.size());
    return std::all_of(chosen.begin(), chosen.end(), [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
    });
}

bool writeCacheFile(const QString &path, const QByteArray &data)
{
    if (!makePrivateDir(QFileInfo(path).path()))
        return false;
    removeAbandonedDrafts(path);
    QByteArray draft;
    const Descriptor file = makeDraft(draft, path);
    if (!file)
        return false;
    const bool written = transferWhole(
        data.size(), [&](qint64 done, size_t left) { return ::write(file.get(), data.constData() + done, left); });
    const QByteArray name = QFile::encodeName(path);
    if (written)
        noteReplaced(name);
    if (written && ::rename(draft.constData(), name.constData()) == 0)
        return true;
    ::unlink(draft.constData());
    return false;
}

} // namespace os
