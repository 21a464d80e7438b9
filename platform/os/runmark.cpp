#include "runmark.h"

#include "os/laterclose.h"
#include "os/paths.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace os {
namespace {

constexpr char DraftSuffix[] = ".new";
constexpr mode_t OwnerOnly = S_IRUSR | S_IWUSR;

// What a QLockFile writes in its first three lines, for people and for the programs that read those files.
QByteArray description()
{
    return QByteArray::number(QCoreApplication::applicationPid()) + '\n'
           + QFile::encodeName(QFileInfo(executablePath()).fileName()) + '\n' + QSysInfo::machineHostName().toUtf8()
           + '\n';
}

bool lockAtOnce(int file)
{
    return retryOnInterrupt([file] { return ::flock(file, LOCK_EX | LOCK_NB); }) == 0;
}

} // namespace

RunMark::RunMark(const QString &path)
    : m_path(QFile::encodeName(path))
{
    // Made under another name and locked before it takes its own. A process that ends in between leaves its draft,
    // which no one counts.
    const QByteArray draft = m_path + DraftSuffix;
    Descriptor file(retryOnInterrupt(
        [&draft] { return ::open(draft.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, OwnerOnly); }));
    if (!file)
        return;
    if (!lockAtOnce(file.get())) {
        ::unlink(draft.constData());
        return;
    }
    // The text only describes the mark; the lock is what counts, so a full disk leaves the mark as good.
    const QByteArray text = description();
    retryOnInterrupt([&] { return ::write(file.get(), text.constData(), text.size()); });
    if (::rename(draft.constData(), m_path.constData()) != 0) {
        ::unlink(draft.constData());
        return;
    }
    m_file = std::move(file);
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
    if (!file || !lockAtOnce(file.get()) || ::fstat(file.get(), &info) != 0)
        return false;
    // Removed meanwhile by another process that found it abandoned first.
    if (info.st_nlink == 0)
        return false;
    const bool removed = ::unlink(name.constData()) == 0;
    // Its last descriptor, whose closing frees the file. Whoever opened the mark before it was removed finds it locked
    // until then, or removed, and leaves it alone either way.
    closeLater(std::move(file));
    return removed;
}

} // namespace os
