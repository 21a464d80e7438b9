#include "runmark.h"

#include "os/descriptor.h"
#include "os/laterclose.h"
#include "os/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace os {
namespace {

constexpr char DraftSuffix[] = ".new";
constexpr mode_t OwnerOnly = S_IRUSR | S_IWUSR;
// How often a mark is drafted anew when others take its draft for abandoned before it is locked.
constexpr int MostDraftings = 8;

// What a QLockFile writes in its first three lines, for people and for the programs that read those files.
QByteArray description()
{
    return QByteArray::number(QCoreApplication::applicationPid()) + '\n'
           + QFile::encodeName(QFileInfo(executablePath()).fileName()) + '\n' + QSysInfo::machineHostName().toUtf8()
           + '\n';
}

} // namespace

RunMark::RunMark(const QString &path)
    : m_path(QFile::encodeName(path))
{
    // Made under another name and locked before it takes its own. A process that ends in between leaves its draft,
    // which no one counts, and which the next look at the drafts removes.
    const QByteArray draft = m_path + DraftSuffix;
    for (int drafting = 0; drafting < MostDraftings; ++drafting) {
        Descriptor file(retryOnInterrupt(
            [&draft] { return ::open(draft.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, OwnerOnly); }));
        if (!file)
            return;
        // One that looked at the drafts before this one locked its own took it for abandoned, and holds or removed
        // it: a new draft takes its place.
        struct stat info;
        if (!lockFileAtOnce(file.get()) || ::fstat(file.get(), &info) != 0 || info.st_nlink == 0) {
            if (isNamedBy(file.get(), draft))
                ::unlink(draft.constData());
            continue;
        }
        // The text only describes the mark; the lock is what counts, so a full disk leaves the mark as good.
        const QByteArray text = description();
        retryOnInterrupt([&] { return ::write(file.get(), text.constData(), text.size()); });
        if (::rename(draft.constData(), m_path.constData()) == 0) {
            m_file = std::move(file);
            return;
        }
        const bool removedMeanwhile = errno == ENOENT;
        ::unlink(draft.constData());
        if (!removedMeanwhile)
            return;
    }
}

RunMark::~RunMark()
{
    // While the lock still holds, so that no one takes the mark for abandoned.
    if (m_file)
        ::unlink(m_path.constData());
}

bool RunMark::removeIfAbandoned(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    Descriptor file(
        retryOnInterrupt([&name] { return ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK); }));
    struct stat info;
    if (!file || !lockFileAtOnce(file.get()) || ::fstat(file.get(), &info) != 0)
        return false;
    // Removed meanwhile by another process that found it abandoned first, and maybe made anew under its name.
    if (info.st_nlink == 0 || !isNamedBy(file.get(), name))
        return false;
    const bool removed = ::unlink(name.constData()) == 0;
    // Its last descriptor, whose closing frees the file. Whoever opened the mark before it was removed finds it locked
    // until then, or removed, and leaves it alone either way.
    closeLater(std::move(file));
    return removed;
}

void RunMark::removeAbandonedDrafts(const QString &folder)
{
    for (const QFileInfo &draft : filesWithSuffix(QDir(folder), QLatin1String(DraftSuffix), QDir::NoSort))
        removeIfAbandoned(draft.filePath());
}

} // namespace os
