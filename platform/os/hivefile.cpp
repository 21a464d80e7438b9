#include "hivefile_p.h"

#include "os/damagedfile.h"
#include "os/laterclose.h"
#include "os/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace os {
namespace {

constexpr mode_t OwnerOnly = S_IRUSR | S_IWUSR;
// How often reads try again to store changes that could not be stored.
constexpr int RetryIntervalMs = 1000;

bool isSameVersion(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size
           && a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

Descriptor lockForWriting(const QString &path)
{
    QDir().mkpath(QFileInfo(path).path());
    Descriptor lock(::open(QFile::encodeName(path + ".lock"), O_RDWR | O_CREAT | O_CLOEXEC, OwnerOnly));
    if (lock && retryOnInterrupt([&] { return ::flock(lock.get(), LOCK_EX); }) != 0)
        lock.reset();
    return lock;
}

bool setAside(const QString &path, Hive hive, const struct stat &readAs)
{
    const FileIdentity identity{quint64(readAs.st_dev), quint64(readAs.st_ino)};
    const QString what =
        hive == Hive::User ? QStringLiteral("your settings file") : QStringLiteral("the machine's settings file");
    return !setAsideDamaged(path, what, QStringLiteral("not its JSON"), identity).keptAs.isEmpty();
}

} // namespace

HiveFile::HiveFile(Hive hive)
    : m_hive(hive)
{
}

HiveFile &HiveFile::of(Hive hive)
{
    // Never destroyed: static destructors and late threads still use settings.
    static auto *const user = new HiveFile(Hive::User);
    static auto *const machine = new HiveFile(Hive::Machine);
    return hive == Hive::User ? *user : *machine;
}

QString HiveFile::path()
{
    const std::lock_guard guard(m_mutex);
    return currentPath();
}

void HiveFile::relocate(const QString &path)
{
    const std::lock_guard guard(m_mutex);
    m_relocatedPath = path;
}

RegistryKey::Pointer HiveFile::read()
{
    const std::lock_guard guard(m_mutex);
    const QString path = currentPath();
    refresh(path);
    if (!m_pending.empty() && m_nextRetry.hasExpired())
        storePending(path);
    return current();
}

bool HiveFile::modify(const Change &change)
{
    const std::lock_guard guard(m_mutex);
    if (m_hive == Hive::Machine && m_relocatedPath.isEmpty())
        return false;

    // Most writes repeat what is stored, and need neither the lock nor the disk.
    const QString path = currentPath();
    refresh(path);
    const RegistryKey::Pointer seen = current();
    const RegistryKey::Pointer next = changed(seen, change);
    if (RegistryKey::isEqual(next, seen)) {
        if (m_pending.empty())
            return m_state != State::Unreadable;
        return storePending(path);
    }
    m_pending.push_back(change);
    m_current = next;
    return storePending(path);
}

bool HiveFile::storePending(const QString &path)
{
    m_nextRetry.setRemainingTime(RetryIntervalMs);
    const Descriptor lock = lockForWriting(path);
    if (!lock)
        return false;
    refresh(path);
    if (m_state == State::Unreadable || (m_state == State::Damaged && !setAside(path, m_hive, m_loadedInfo)))
        return false;
    if (!store(path, current()))
        return false;
    m_pending.clear();
    m_current.reset();
    return true;
}

void HiveFile::flushToDisk()
{
    const std::lock_guard guard(m_mutex);
    // What the caller wants on disk may be among the changes that could not be stored before.
    if (!m_pending.empty())
        storePending(currentPath());
    if (m_loadedFile)
        ::fdatasync(m_loadedFile.get());
}

QString HiveFile::currentPath() const
{
    if (!m_relocatedPath.isEmpty())
        return m_relocatedPath;
    return m_hive == Hive::User ? configDir() + "/registry.json" : installDir() + "/config/machine-registry.json";
}

void HiveFile::refresh(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info;
    if (m_loadedFile && ::stat(name, &info) == 0 && isSameVersion(info, m_loadedInfo))
        return;

    m_root = std::make_shared<RegistryKey>();
    m_current.reset();
    // Often the last descriptor of a version that another process has replaced.
    closeLater(std::move(m_loadedFile));
    Descriptor descriptor(::open(name, O_RDONLY | O_CLOEXEC));
    if (!descriptor) {
        m_state = errno == ENOENT ? State::Sound : State::Unreadable;
        return;
    }

    QFile file;
    const bool opened = ::fstat(descriptor.get(), &m_loadedInfo) == 0 && file.open(descriptor.get(), QFile::ReadOnly);
    const QByteArray json = opened ? file.readAll() : QByteArray();
    if (!opened || file.error() != QFile::NoError) {
        m_state = State::Unreadable;
        return;
    }
    std::optional<RegistryKey> root = RegistryKey::fromJson(json);
    m_state = root ? State::Sound : State::Damaged;
    if (root)
        m_root = std::make_shared<RegistryKey>(std::move(*root));
    m_loadedFile = std::move(descriptor);
}

RegistryKey::Pointer HiveFile::current() const
{
    if (m_pending.empty())
        return m_root;
    if (!m_current) {
        m_current = m_root;
        for (const Change &change : m_pending)
            m_current = changed(m_current, change);
    }
    return m_current;
}

RegistryKey::Pointer HiveFile::changed(const RegistryKey::Pointer &root, const Change &change)
{
    const auto copy = std::make_shared<RegistryKey>(*root);
    change(*copy);
    return copy;
}

// Not QSaveFile, which waits for the disk on every commit: the main thread writes dozens of values while it starts.
bool HiveFile::store(const QString &path, const RegistryKey::Pointer &root)
{
    const QByteArray draftName = QFile::encodeName(path + ".new");
    Descriptor draft(::open(draftName, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, OwnerOnly));
    const QByteArray json = root->toJson();
    struct stat info;
    if (!draft || ::write(draft.get(), json.constData(), json.size()) != json.size() || ::fstat(draft.get(), &info) != 0
        || ::rename(draftName, QFile::encodeName(path)) != 0) {
        ::unlink(draftName);
        return false;
    }
    m_root = root;
    m_state = State::Sound;
    // The last descriptor of the version just replaced: closing it frees that file.
    closeLater(std::exchange(m_loadedFile, std::move(draft)));
    m_loadedInfo = info;
    return true;
}

} // namespace os
