#include "hivefile_p.h"

#include "os/busypointer.h"
#include "os/damagedfile.h"
#include "os/laterclose.h"
#include "os/logfile.h"
#include "os/paths.h"
#include "os/thread.h"
#include "os/userfile.h"
#include "placekind_p.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <ctime>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/syscall.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace os {
namespace {

constexpr mode_t OwnerOnly = S_IRUSR | S_IWUSR;
// How often reads try again to store changes that could not be stored.
constexpr int RetryIntervalMs = 1000;

// What happens to the file, to its drafts and locks, or to the folder itself. Another writer's drafts and lock are
// written often and are told apart by their names.
constexpr uint32_t WatchedEvents = IN_CREATE | IN_DELETE | IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_MOVED_FROM
                                   | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
// What happens to a folder above it.
constexpr uint32_t AboveWatchedEvents = IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
// The watch no longer sees the folder, or one above it: it is gone or moved, or its disk is.
constexpr uint32_t WatchEnded = IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED | IN_UNMOUNT;

bool isSameVersion(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size
           && a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

QString systemReason()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

QString whatIs(Hive hive)
{
    return hive == Hive::User ? QStringLiteral("your settings file") : QStringLiteral("the machine's settings file");
}

// A writer holds the lock only while it writes the file, for some milliseconds. One that holds it much longer has been
// stopped, or is some other program: the thread that writes waits for it only a moment, and the change, which this
// process sees at once, is stored by a thread of its own as soon as the lock is free. The user hears why it is not
// stored once the lock has been held for LockWaitMs, and a program that quits waits for it until then.
constexpr int LockMomentMs = 250;
constexpr int LockWaitMs = 10'000;
constexpr int LockLookAgainMs = 5;
// How often the thread that stores a change kept back by a held lock looks at the lock.
constexpr int LockHeldLookAgainMs = 20;

// Null, with *why said, when the lock cannot be had. It waits for another writer for no longer than \a waitMs, and
// says so in *heldElsewhere when that was not enough. Only a regular file is the lock: a link in its place, which may
// lead to a file of the user's or to nothing, where a new file would be made, is left as it is, and so is anything
// else there. A lock that is only taken where it is there, and is not, is neither made nor said to be missing. Where
// the file system keeps no locks, as a network folder without its lock service, the open lock is the turn as the file
// system gives it, and *kept is false: each writer puts only a draft of its own in place, whole.
enum class LockMaking { Make, OnlyTakeExisting };
Descriptor lockForWriting(const QString &path, int waitMs, bool *heldElsewhere, QString *why, bool *kept,
                          LockMaking making = LockMaking::Make)
{
    *heldElsewhere = false;
    *kept = true;
    const QString folder = QFileInfo(path).path();
    // A folder of the user's own is used with the mode it has: one that the user closed to writing stays closed.
    if (making == LockMaking::Make
        && (isInsideFolder(folder, configDir()) ? !isPrivateDir(folder) && !makePrivateDir(folder)
                                                : !QDir().mkpath(folder))) {
        *why = QStringLiteral("its folder %1 cannot be used").arg(folder);
        return {};
    }
    const QString lockPath = path + QStringLiteral(".lock");
    const QByteArray name = QFile::encodeName(lockPath);
    const int opening = making == LockMaking::Make ? O_CREAT : 0;
    Descriptor lock(retryOnInterrupt([&] {
        return ::open(name.constData(), O_RDWR | opening | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY, OwnerOnly);
    }));
    struct stat info = {};
    if (!lock && making == LockMaking::OnlyTakeExisting && errno == ENOENT)
        return lock;
    if (!lock) {
        const int error = errno;
        const QString reason = systemReason();
        // A lock on a disk that is mounted read-only is told of as its folder's; one that its mode closes, as itself,
        // where the user can see what stops it.
        if (::lstat(name.constData(), &info) != 0 || (S_ISREG(info.st_mode) && error == EROFS))
            *why = QStringLiteral("its lock cannot be made in %1: %2").arg(folder, reason);
        else if (S_ISREG(info.st_mode))
            *why = QStringLiteral("its lock %1 cannot be opened: %2").arg(lockPath, reason);
        else if (S_ISLNK(info.st_mode))
            *why = QStringLiteral("its lock %1 is a link to %2, which is left as it is")
                       .arg(lockPath, QFile::symLinkTarget(lockPath));
        else
            *why = QStringLiteral("its lock %1 cannot be used: %2, which is left as it is")
                       .arg(lockPath, notARegularFile(info.st_mode));
        return lock;
    }
    if (::fstat(lock.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        *why = QStringLiteral("its lock %1 cannot be used: %2, which is left as it is")
                   .arg(lockPath, notARegularFile(info.st_mode));
        return {};
    }
    const auto giveUpAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    BusyPointer busy(BusyPointer::Start::Later);
    while (retryOnInterrupt([&] { return ::flock(lock.get(), LOCK_EX | LOCK_NB); }) != 0) {
        if (errno != EWOULDBLOCK) {
            *kept = false;
            return lock;
        }
        if (std::chrono::steady_clock::now() >= giveUpAt) {
            *heldElsewhere = true;
            *why = QStringLiteral("another program has held its lock %1 for over %2 seconds")
                       .arg(lockPath)
                       .arg(LockWaitMs / 1000);
            return {};
        }
        busy.show();
        std::this_thread::sleep_for(std::chrono::milliseconds(LockLookAgainMs));
    }
    return lock;
}

// Each writer fills a draft of its own beside the file, "<file>.<process>-<number>.new", and holds it from its making
// until it is in place or removed, so that no other writer takes it over or puts it in place half-written. An older
// version of the program, which takes the same lock, fills "<file>.new".
constexpr char DraftSuffix[] = ".new";
// How many drafts a writer tries, where something else lies under a draft's name, before it gives up.
constexpr int MostDraftNames = 4;

// The draft's path, with \a draft open on it; empty, with *why said, when none can be made.
QString openDraft(const QString &target, QFile &draft, QString *why)
{
    static std::atomic<quint64> drafts{0};
    for (int tried = 0; tried < MostDraftNames; ++tried) {
        const QString path = QStringLiteral("%1.%2-%3%4").arg(target).arg(::getpid()).arg(++drafts).arg(DraftSuffix);
        bool held = false;
        if (openFileToFill(draft, path, &held, why))
            return path;
        // Another name helps only where something lies under this one, as a pipe or another process's draft.
        struct stat info;
        if (!held && ::lstat(QFile::encodeName(path).constData(), &info) != 0)
            break;
    }
    return {};
}

// The drafts that killed writers left, and what a killed writer of an older version or another hand left under the
// draft's old name: only a draft that no writer holds goes, and the old name's only under the lock, as an older writer
// fills it only under the lock.
void removeLeftOverDrafts(const QString &target)
{
    const QFileInfo file(target);
    ::unlink(QFile::encodeName(target + DraftSuffix));
    const QDir folder = file.dir();
    // Names are told apart by hand: a name filter would bring the expression engine's compiler into every start
    // that writes a setting.
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!isWritersOwnName(name, file.fileName(), QLatin1String(DraftSuffix)))
            continue;
        QFile left;
        bool held = false;
        if (openFileToFill(left, folder.filePath(name), &held))
            ::unlink(QFile::encodeName(folder.filePath(name)));
    }
}

// Whether the program stops as it puts each new version in place, for a writer that is to come in meanwhile.
bool stopsBeforePlacing()
{
    static const bool stops = qEnvironmentVariable("ZDROVANE_STOP_BEFORE") == QLatin1String("settingsfile");
    return stops;
}

bool setAside(const QString &path, Hive hive, const struct stat &readAs)
{
    const FileIdentity identity{quint64(readAs.st_dev), quint64(readAs.st_ino)};
    return !setAsideDamaged(path, whatIs(hive), QStringLiteral("not its JSON"), identity).keptAs.isEmpty();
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
    // After the static objects made since, whose destructors may still change settings.
    [[maybe_unused]] static const int storedAtExit = std::atexit([] {
        user->storeAtExit();
        machine->storeAtExit();
    });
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
    std::unique_lock guard(m_mutex);
    const QString path = currentPath();
    refresh(path);
    // Only what could not be stored is tried again here: what was handed to the storing thread is its to store.
    if (!m_pending.empty() && !m_lastStoreSound && m_nextRetry.hasExpired()) {
        guard.unlock();
        storePending(path, 0);
        guard.lock();
    }
    return current();
}

bool HiveFile::modify(const Change &change)
{
    std::unique_lock guard(m_mutex);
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
    } else {
        m_pending.push_back(change);
        m_current = next;
    }
    // Where the file took the last change, it takes this one too: the thread that stores it does, while this thread,
    // which may be the window's, goes on. A caller that must know whether it is kept waits, where the last change was
    // not stored, another program holds the lock, or what lies in the file's place now, as a pipe, cannot be read.
    if (storingInBackground().load() && m_lastStoreSound && !m_lockHeldElsewhere && m_state == State::Sound) {
        handToStorer();
        return true;
    }
    const int waitMs = lockWaitMs(false);
    guard.unlock();
    return storePending(path, waitMs).isEmpty();
}

int HiveFile::lockWaitMs(bool toTheEnd) const
{
    if (!m_lockHeldElsewhere)
        return toTheEnd ? LockWaitMs : LockMomentMs;
    return toTheEnd ? int(std::max<qint64>(0, LockWaitMs - m_lockHeldFor.elapsed())) : 0;
}

void HiveFile::handToStorer()
{
    if (!m_storeWanted) {
        m_storeWanted = true;
        storesUnderway().fetch_add(1);
    }
    if (!m_storerStarted) {
        m_storerStarted = true;
        std::thread([this] { storeHandedOver(); }).detach();
    }
    m_storeAsked.notify_one();
}

// On a thread of its own, which lives as long as the program: it stores the changes handed to it, oldest first, each
// time with all that came before, so that other programs see them in the order in which they were made.
void HiveFile::storeHandedOver()
{
    handover::markStoringThread();
    for (;;) {
        std::unique_lock guard(m_mutex);
        m_storeAsked.wait(guard, [this] { return m_storeWanted; });
        m_storeWanted = false;
        const QString path = currentPath();
        const int waitMs = lockWaitMs(false);
        guard.unlock();
        storePending(path, waitMs);
        storesUnderway().fetch_sub(1);
    }
}

bool HiveFile::awaitHandedOver(int waitMs)
{
    return handover::await(waitMs);
}

std::atomic<bool> &HiveFile::storingInBackground()
{
    return handover::inBackground();
}

void HiveFile::storeInBackground(bool background)
{
    storingInBackground().store(background);
}

void HiveFile::storeHandedOverNow()
{
    // Nothing is handed over in a program that stores its own writes, nor in the shell most of the time: no lock.
    if (storesUnderway().load() == 0)
        return;
    for (const Hive hive : {Hive::User, Hive::Machine}) {
        HiveFile &file = of(hive);
        std::unique_lock guard(file.m_mutex);
        const QString path = file.currentPath();
        const int waitMs = file.lockWaitMs(false);
        guard.unlock();
        // With what the storing thread is storing now, which it waits for.
        file.storePending(path, waitMs);
    }
}

std::atomic<int> &HiveFile::storesUnderway()
{
    return handover::underway();
}

QString HiveFile::storePending(const QString &path, int waitMs)
{
    // One store at a time; the state is not held while the disk is written, so that reads and writes of this process
    // go on meanwhile.
    const std::lock_guard storing(m_storing);
    std::unique_lock guard(m_mutex);
    if (m_pending.empty())
        return {};
    m_nextRetry.setRemainingTime(RetryIntervalMs);
    guard.unlock();

    QString why;
    bool heldElsewhere = false;
    QElapsedTimer tried;
    tried.start();
    bool locksKept = true;
    Descriptor lock = lockForWriting(path, waitMs, &heldElsewhere, &why, &locksKept);
    // A writer through a link takes the turn of the file that it leads to as well, which a writer that names that file
    // itself takes, as where a link in another configuration folder leads to this one's file. It takes its own first,
    // as every writer does, so that no two wait for each other; and only one that is there: a file of the user's
    // that a link leads to gets no lock beside it.
    Descriptor targetLock;
    if (lock) {
        const WriteTarget target = writeTargetOf(path);
        if (target && target.throughLink && target.path != path) {
            bool targetLockKept = true;
            targetLock = lockForWriting(target.path, waitMs, &heldElsewhere, &why, &targetLockKept,
                                        LockMaking::OnlyTakeExisting);
            locksKept = locksKept && targetLockKept;
            if (!targetLock && !why.isEmpty())
                lock.reset();
        }
    }
    guard.lock();
    if (heldElsewhere && !m_lockHeldElsewhere)
        m_lockHeldFor = tried;
    m_lockHeldElsewhere = heldElsewhere;
    std::size_t stored = 0;
    if (lock) {
        refresh(path);
        if (m_state == State::Unreadable) {
            why = QStringLiteral("it cannot be read: %1").arg(m_unreadable);
        } else if (m_state == State::Damaged && !setAside(path, m_hive, m_loadedInfo)) {
            why = QStringLiteral("it is damaged and cannot be set aside");
        } else {
            const RegistryKey::Pointer root = current();
            stored = m_pending.size();
            m_placingVersion = true;
            guard.unlock();
            Placed placed;
            why = store(path, root, locksKept, &placed);
            guard.lock();
            m_placingVersion = false;
            if (why.isEmpty()) {
                m_root = root;
                m_state = State::Sound;
                // The last descriptor of the version just replaced: closing it frees that file.
                closeLater(std::exchange(m_loadedFile, std::move(placed.descriptor)));
                m_loadedInfo = placed.info;
                noteOwnVersion(path);
            }
        }
    } else {
        // Nothing can be written where no lock can be made, as in a read-only folder; a damaged file there is set
        // aside all the same, or named where it cannot be.
        refresh(path);
        if (m_state == State::Damaged)
            setAside(path, m_hive, m_loadedInfo);
    }
    m_lastStoreSound = why.isEmpty();
    if (heldElsewhere && !m_storingOnceFree) {
        m_storingOnceFree = true;
        std::thread([this] { storeOnceFree(); }).detach();
    }
    // A lock held for a moment longer than a write takes is no news yet: the change is stored once it is free.
    if (heldElsewhere && m_lockHeldFor.elapsed() < LockWaitMs)
        return why;
    // The user hears once of each reason why what they change is not kept, and again after it was kept in between.
    const QString told = why.isEmpty() ? QString() : path + u'\n' + why;
    if (told != m_toldUnkept && !why.isEmpty())
        announceUnwritable(path, whatIs(m_hive), why);
    m_toldUnkept = told;
    if (!why.isEmpty())
        return why;
    // What came meanwhile waits for the next store.
    m_pending.erase(m_pending.begin(), m_pending.begin() + std::ptrdiff_t(stored));
    m_current.reset();
    return {};
}

// On a thread of its own, which ends once the lock is no longer held elsewhere: it holds this file only to look.
void HiveFile::storeOnceFree()
{
    for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(LockHeldLookAgainMs));
        std::unique_lock guard(m_mutex);
        if (!m_pending.empty() && m_lockHeldElsewhere) {
            const QString path = currentPath();
            guard.unlock();
            storePending(path, 0);
            guard.lock();
        }
        if (m_pending.empty() || !m_lockHeldElsewhere) {
            m_storingOnceFree = false;
            return;
        }
    }
}

void HiveFile::storeAtExit()
{
    // What is written from here to the end, as by later exit handlers, is stored at once: no thread would be left to
    // store it.
    storingInBackground().store(false);
    std::unique_lock guard(m_mutex);
    if (m_pending.empty())
        return;
    const QString path = currentPath();
    const int waitMs = lockWaitMs(true);
    guard.unlock();
    // What the thread that stores changes was handed is stored now, with what it was storing, if it has not been yet;
    // a lock held elsewhere is waited for until it has been held for the whole wait: the change is lost after that.
    const QString why = storePending(path, waitMs);
    if (why.isEmpty())
        return;
    // No later write will store them: the user hears that they are gone, in the log too, as no window is left to say
    // so.
    const QString lost = QStringLiteral("what was changed in this program is lost as it quits: %1").arg(why);
    qWarning("%s %s cannot be written (%s)", qUtf8Printable(whatIs(m_hive)), qUtf8Printable(path),
             qUtf8Printable(lost));
    guard.lock();
    announceUnwritable(path, whatIs(m_hive), lost);
}

void HiveFile::flushToDisk()
{
    std::unique_lock guard(m_mutex);
    const QString path = currentPath();
    const int waitMs = lockWaitMs(false);
    guard.unlock();
    // What the caller wants on disk may be among the changes that could not be stored before, or that the thread that
    // stores them has not yet.
    storePending(path, waitMs);
    guard.lock();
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
    if (!mayHaveChanged(path))
        return;
    const QByteArray name = QFile::encodeName(path);
    // One look tells both whether the watch sees what becomes of the file and, but for a link, what the file is now.
    struct stat info;
    const bool there = ::lstat(name, &info) == 0;
    // A link's target changes where no watch of this folder sees; anything else in the file's place is replaced,
    // removed or changed here.
    m_watchSeesFile = there ? !S_ISLNK(info.st_mode) : errno == ENOENT;
    if (m_loadedFile && there && (!S_ISLNK(info.st_mode) || ::stat(name, &info) == 0)
        && isSameVersion(info, m_loadedInfo))
        return;

    m_root = std::make_shared<RegistryKey>();
    m_current.reset();
    // Often the last descriptor of a version that another process has replaced.
    closeLater(std::move(m_loadedFile));
    UserFile opened = openUserFile(path);
    Descriptor descriptor = std::move(opened.descriptor);
    if (!opened) {
        m_state = opened.state == UserFileState::Missing ? State::Sound : State::Unreadable;
        noteReadable(path, opened.unreadable);
        return;
    }

    QFile file;
    const bool read = ::fstat(descriptor.get(), &m_loadedInfo) == 0 && file.open(descriptor.get(), QFile::ReadOnly);
    const QByteArray json = read ? file.readAll() : QByteArray();
    if (!read || file.error() != QFile::NoError) {
        m_state = State::Unreadable;
        noteReadable(path, read ? file.errorString() : systemReason());
        return;
    }
    noteReadable(path, QString());
    std::optional<RegistryKey> root = RegistryKey::fromJson(json);
    m_state = root ? State::Sound : State::Damaged;
    if (root)
        m_root = std::make_shared<RegistryKey>(std::move(*root));
    m_loadedFile = std::move(descriptor);
}

bool HiveFile::mayHaveChanged(const QString &path)
{
    if (path != m_watchedPath || m_watch == Watch::None)
        watchFolderOf(path);
    if (m_watch != Watch::On)
        return true;
    // While this process puts a version in place, which it does under the writers' lock, what the watch notes is its
    // own doing, and is taken once that version is in place.
    if (m_placingVersion)
        return !(m_unchangedSinceLook && m_watchSeesFile);
    if (takeNotices())
        m_unchangedSinceLook = false;
    const bool unchanged = m_watch == Watch::On && m_unchangedSinceLook && m_watchSeesFile;
    m_unchangedSinceLook = true;
    return !unchanged;
}

bool HiveFile::takeNotices()
{
    bool changed = false;
    alignas(inotify_event) char events[4096];
    for (;;) {
        const ssize_t got = retryOnInterrupt([&] { return ::read(m_notices.get(), events, sizeof events); });
        if (got <= 0) {
            // Nothing more is noted; a watch that cannot be read any more tells nothing.
            if (got == 0 || errno != EAGAIN) {
                m_watch = Watch::Blind;
                return true;
            }
            return changed;
        }
        for (ssize_t at = 0; at < got;) {
            const auto *event = reinterpret_cast<const inotify_event *>(events + at);
            at += ssize_t(sizeof(inotify_event) + event->len);
            if (event->mask & WatchEnded) {
                m_watch = Watch::None;
                changed = true;
            } else if (event->mask & IN_Q_OVERFLOW || event->len == 0
                       || qstrcmp(event->name, m_watchedName.constData()) == 0) {
                changed = true;
            }
        }
    }
}

void HiveFile::noteOwnVersion(const QString &path)
{
    // What the watch noted of the version just put in place is this process's own doing, as long as that version is
    // still there: the next read need not look.
    if (m_watch != Watch::On || path != m_watchedPath || !takeNotices() || m_watch != Watch::On)
        return;
    struct stat info;
    m_unchangedSinceLook = ::stat(QFile::encodeName(path).constData(), &info) == 0 && isSameVersion(info, m_loadedInfo);
}

void HiveFile::watchFolderOf(const QString &path)
{
    // Another file is watched from a new instance, which ends the watch on the old one's folder.
    if (path != m_watchedPath) {
        m_notices.reset();
        m_watchedPath = path;
        m_watchedName = QFile::encodeName(QFileInfo(path).fileName());
    }
    m_watch = Watch::None;
    m_unchangedSinceLook = false;
    const QByteArray folder = QFile::encodeName(QFileInfo(path).path());
    if (!m_notices)
        m_notices.reset(::inotify_init1(IN_CLOEXEC | IN_NONBLOCK));
    // A folder that is not made yet is watched once it is. A link in its place may be pointed elsewhere unseen, and a
    // network folder is written by other machines: neither is watched.
    if (!m_notices) {
        m_watch = Watch::Blind;
        return;
    }
    if (::inotify_add_watch(m_notices.get(), folder.constData(), WatchedEvents | IN_DONT_FOLLOW) < 0) {
        m_watch = errno == ENOENT ? Watch::None : Watch::Blind;
        return;
    }
    // A folder above that is moved away takes the file's folder with it, where its own watch sees nothing happen; one
    // made in its place may hold another file. Where a folder above cannot be watched, as one closed to reading, only
    // that goes unseen.
    for (QString below = QFileInfo(path).path(), above = QFileInfo(below).path(); above != below;
         below = above, above = QFileInfo(above).path())
        ::inotify_add_watch(m_notices.get(), QFile::encodeName(above).constData(), AboveWatchedEvents);
    m_watch = isSharedOverTheNetwork(folder) ? Watch::Blind : Watch::On;
}

void HiveFile::noteReadable(const QString &path, const QString &unreadable)
{
    m_unreadable = unreadable;
    // Every read of a setting looks at the file: the user hears once why it cannot be read, and again after it could
    // be in between.
    const QString told = unreadable.isEmpty() ? QString() : path + u'\n' + unreadable;
    if (told == m_toldUnreadable)
        return;
    m_toldUnreadable = told;
    if (!unreadable.isEmpty())
        announceUnreadable(path, whatIs(m_hive), unreadable);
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
// A link in the file's place stays, and the file that it leads to is replaced in its own folder.
QString HiveFile::store(const QString &path, const RegistryKey::Pointer &root, bool locksKept, Placed *placed)
{
    const WriteTarget target = writeTargetOf(path);
    if (!target)
        return QStringLiteral("%1, which is left as it is").arg(target.refusal);
    // Without locks nothing tells a draft that a killed writer left from one that another writer fills now.
    if (locksKept && m_draftsCleared.insert(target.path).second)
        removeLeftOverDrafts(target.path);
    QFile draft;
    QString refusal;
    const QString draftPath = openDraft(target.path, draft, &refusal);
    if (draftPath.isEmpty())
        return QStringLiteral("a new version of it cannot be made in %1: %2")
            .arg(QFileInfo(target.path).path(), refusal);
    const QByteArray draftName = QFile::encodeName(draftPath);
    const QByteArray json = root->toJson();
    // A write that a full disk cuts short is written on until the system says why it refuses.
    qint64 written = 0;
    ssize_t last = 0;
    while (written < json.size()) {
        last = retryOnInterrupt(
            [&] { return ::write(draft.handle(), json.constData() + written, json.size() - written); });
        if (last <= 0) {
            if (last == 0)
                errno = ENOSPC;
            last = -1;
            break;
        }
        written += last;
    }
    // The program stands still here, as one that is stopped while it writes, for whoever is to write meanwhile.
    if (stopsBeforePlacing())
        std::raise(SIGSTOP);
    // Put in place, or removed, while this writer still holds its draft, so that no other takes it over meanwhile.
    struct stat info;
    if (last < 0 || ::fstat(draft.handle(), &info) != 0 || ::rename(draftName, QFile::encodeName(target.path)) != 0) {
        const QString why = systemReason();
        ::unlink(draftName);
        return why;
    }
    ::flock(draft.handle(), LOCK_UN);
    placed->descriptor = Descriptor(::fcntl(draft.handle(), F_DUPFD_CLOEXEC, 0));
    placed->info = info;
    return QString();
}

} // namespace os
