#include "recordstore.h"

#include "dozovov/core/zxloggerlite.h"
#include "os/damagedfile.h"
#include "os/descriptor.h"
#include "os/lockfile.h"
#include "os/paths.h"
#include "os/process.h"
#include "os/savefile.h"
#include "os/thread.h"
#include "os/userfile.h"
#include "zrt/dirs.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <deque>
#include <future>
#include <mutex>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace recordstore {

namespace {

constexpr int LockTimeoutMs = 2000;
// What a reading of the list allocates, for each byte of the file.
constexpr std::size_t ParsedBytesPerByte = 4;
// Each time, another writer that went on without the lock has put another file in place meanwhile.
constexpr int MostWriteAttempts = 5;
constexpr char StopBeforeVariable[] = "ZDROVANE_STOP_BEFORE";
// How long an end at once waits for the changes that the storing thread has not stored yet: a lock that another writer
// keeps is waited for that long before the change is stored without it.
constexpr int StoreAtEndMs = LockTimeoutMs + 3000;

QString filePath()
{
    return QDir(zrt::dirs::officeData()).filePath("recentfiles.json");
}

QString lockPath()
{
    return filePath() + ".lock";
}

/// What the file was when it was looked at: a reading made then is the list still while this is the same. Any store
/// puts a new file in place, and a change in place moves its times.
struct Stamp
{
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};
    /// Something was there.
    bool present = false;
    /// A link is in the file's place: its target may change where no watch of the folder sees. Not compared.
    bool link = false;

    friend bool operator==(const Stamp &a, const Stamp &b)
    {
        const auto same = [](const timespec &x, const timespec &y) {
            return x.tv_sec == y.tv_sec && x.tv_nsec == y.tv_nsec;
        };
        return a.present == b.present && a.device == b.device && a.inode == b.inode && a.size == b.size
               && same(a.modified, b.modified) && same(a.changed, b.changed);
    }
    friend bool operator!=(const Stamp &a, const Stamp &b) { return !(a == b); }
};

Stamp stampOf(const QByteArray &path)
{
    struct stat info;
    if (::stat(path.constData(), &info) != 0)
        return {};
    return {info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim, true};
}

bool isLink(const QByteArray &path)
{
    struct stat info;
    return ::lstat(path.constData(), &info) == 0 && S_ISLNK(info.st_mode);
}

/// Who holds the lock, for a warning.
QString holderOf(const os::LockFile &lock)
{
    const os::LockFile::Holder holder = lock.holder();
    if (!holder.named)
        return QStringLiteral("a lock that names no writer");
    return QStringLiteral("the lock of %1 (process %2)").arg(holder.program).arg(holder.pid);
}

/// Takes the lock, or says why it could not; \a held tells whether that is because another writer holds it. A holder
/// that keeps it, as one that is stopped does, is waited for once only: each change would hold its thread for the
/// whole wait.
QString takeLock(os::LockFile &lock, bool *held = nullptr)
{
    if (held)
        *held = false;
    const QString blocked = os::notALockFile(lockPath());
    if (!blocked.isEmpty())
        return blocked;
    if (lock.tryLock(LockTimeoutMs, os::LockFile::Patience::OncePerHolder))
        return {};
    if (lock.error() != os::LockFile::Error::Held)
        return QStringLiteral("its lock %1 cannot be made: %2").arg(lockPath(), lock.reason());
    if (held)
        *held = true;
    return QStringLiteral("%1 holds it").arg(holderOf(lock));
}

/// Why a change was not stored.
struct Refusal
{
    QString why;
    /// Nothing can be written there now, as in a read-only folder or on a full disk: not a file put in its place
    /// meanwhile, which the next reading names if it is not the list, nor another writer that holds it.
    bool unwritable = false;
    /// Another file has been put in its place since it was read, or it has been removed: the change is to be made
    /// again to what is there now.
    bool replaced = false;

    bool isEmpty() const { return why.isEmpty(); }
};

Refusal unwritable(const QString &why)
{
    return {why, true};
}

// Stores the records in place of the file that was read as \a readAs (none: no file was there), or says why not. A file
// that another process or a hand has put there since, or removed, stays as it is: what it holds is not the list that
// the change was made to.
Refusal write(const RecordInfoList &records, const os::FileIdentity &readAs, Stamp *placed)
{
    *placed = {};
    QJsonArray rows;
    for (const RecordInfo &record : records) {
        QJsonObject row{{"type", int(record.type)},
                        {"path", record.filePath},
                        {"name", record.displayName},
                        {"app", record.appName},
                        {"time", record.accessTime.toUTC().toString(Qt::ISODate)},
                        {"fixed", record.fixed}};
        if (!record.fileId.isEmpty())
            row.insert("fileId", record.fileId);
        rows << row;
    }
    // Through a link in its place, which stays.
    const os::WriteTarget target = os::writeTargetOf(filePath());
    if (!target)
        return {QStringLiteral("%1, and it is left as it is").arg(target.refusal)};
    QSaveFile file(target.path);
    if (!file.open(QFile::WriteOnly) || file.write(QJsonDocument(rows).toJson()) < 0)
        return unwritable(file.errorString());
    // The shell stands still here, as one that is stopped while it writes, for whoever is to write meanwhile.
    if (qEnvironmentVariable(StopBeforeVariable) == QLatin1String("recentfiles"))
        std::raise(SIGSTOP);
    if (os::identityOf(filePath()) != readAs) {
        file.cancelWriting();
        return {readAs.isEmpty() ? QStringLiteral("another file has been put in its place meanwhile")
                                 : QStringLiteral("it has been replaced or removed meanwhile"),
                false, true};
    }
    // What the new version is, so that the next reading knows it for this process's own: another writer's version put
    // in place just after it is another file.
    struct stat draft;
    const bool drafted = file.flush() && ::fstat(file.handle(), &draft) == 0;
    if (!os::commitSaveFile(file))
        return unwritable(file.errorString());
    Stamp now = stampOf(QFile::encodeName(filePath()));
    now.link = target.throughLink;
    if (drafted && now.present && now.device == draft.st_dev && now.inode == draft.st_ino)
        *placed = now;
    return {};
}

// The time as write() stores it, "yyyy-MM-ddTHH:mm:ssZ", is read directly: every start reads all the records for the
// start page, and the toolkit's general parser took a fifth of the reading. Any other form goes to that parser.
QDateTime readTime(const QString &text)
{
    constexpr int Length = 20;
    const auto number = [&text](int from, int digits) {
        int value = 0;
        for (int index = from; index < from + digits; ++index) {
            const char16_t c = text[index].unicode();
            if (c < u'0' || c > u'9')
                return -1;
            value = value * 10 + (c - u'0');
        }
        return value;
    };
    if (text.size() == Length && text[4] == u'-' && text[7] == u'-' && text[10] == u'T' && text[13] == u':'
        && text[16] == u':' && text[19] == u'Z') {
        const int fields[] = {number(0, 4), number(5, 2), number(8, 2), number(11, 2), number(14, 2), number(17, 2)};
        const QDate date(fields[0], fields[1], fields[2]);
        const QTime time(fields[3], fields[4], fields[5]);
        if (std::all_of(std::begin(fields), std::end(fields), [](int field) { return field >= 0; }) && date.isValid()
            && time.isValid())
            return QDateTime(date, time, Qt::UTC);
    }
    return QDateTime::fromString(text, Qt::ISODate);
}

/// What a look at the file found.
struct Reading
{
    RecordInfoList records;
    /// The file that was read; empty when there was none.
    os::FileIdentity identity;
    /// Why a file that is there could not be read: no right to read it, something other than a file in its place, a
    /// failed read. Such a file may hold the whole list, so it is neither taken for an empty one nor written over.
    QString unreadable;
    /// The file is not the list that write() stores.
    bool damaged = false;
    /// Why it is damaged.
    QString problem;
    /// What was there just before the look; not present when something else was read.
    Stamp stamp;
};

// Reads and parses the file at \a path and nothing else, so that a thread can do it: plain data only, no logging.
Reading look(const QString &path)
{
    Reading reading;
    const QByteArray encoded = QFile::encodeName(path);
    Stamp before = stampOf(encoded);
    before.link = before.present && isLink(encoded);
    // Only a regular file, without waiting: a pipe put in its place would wait for a writer at the opening.
    os::UserFileContents contents = os::readUserFile(path);
    if (contents.state == os::UserFileState::Missing) {
        if (!before.present)
            reading.stamp = before;
        return reading;
    }
    reading.unreadable = contents.unreadable;
    if (contents.state != os::UserFileState::Opened) {
        reading.stamp = before;
        return reading;
    }
    reading.identity = contents.identity;
    // Another file put in place between the look at its times and the reading leaves the reading unstamped.
    if (before.present && quint64(before.device) == contents.identity.device
        && quint64(before.inode) == contents.identity.inode)
        reading.stamp = before;
    // The parsed document and the records take about four bytes for each of the file's: 8 MiB for the 2 MB of 10,000
    // records, made while the start builds its first window.
    os::prepareThreadHeap(std::size_t(contents.bytes.size()) * ParsedBytesPerByte);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(contents.bytes, &error);
    contents.bytes.clear();
    QString &problem = reading.problem;
    if (error.error != QJsonParseError::NoError)
        problem = QStringLiteral("%1 at byte %2").arg(error.errorString()).arg(error.offset);
    else if (!document.isArray())
        problem = QStringLiteral("not a JSON array");
    const QJsonArray rows = document.array();
    RecordInfoList &records = reading.records;
    records.reserve(rows.size());
    for (const QJsonValue row : rows) {
        const QJsonObject fields = row.toObject();
        const auto field = [&fields](const char *name) { return fields.value(QLatin1String(name)); };
        const QJsonValue path = field("path");
        if (!path.isString()) {
            problem = QStringLiteral("entry %1 is not a record").arg(records.size() + 1);
            break;
        }
        records << RecordInfo{RecordType(field("type").toInt()),  path.toString(),
                              field("name").toString(),           field("app").toString(),
                              readTime(field("time").toString()), field("fixed").toBool(),
                              field("fileId").toString()};
    }
    if (!problem.isEmpty()) {
        reading.damaged = true;
        reading.records.clear();
    }
    return reading;
}

// A damaged file is set aside whole when asked: only under the lock, so that no writer stores the empty list over it
// first.
Reading readFile(bool setAside)
{
    Reading reading = look(filePath());
    if (reading.damaged && setAside)
        ZxLoggerLite::writeWarning("zrecentfile",
                                   os::setAsideDamaged(filePath(), QStringLiteral("the list of recent files"),
                                                       reading.problem, reading.identity)
                                       .notice);
    return reading;
}

/// The reading that readAhead() began, until read() takes it.
std::future<Reading> &readingAhead()
{
    static std::future<Reading> reading;
    return reading;
}

/// What read() begins with: the reading made ahead while the file is still what it read, or a reading made now.
Reading firstLook()
{
    std::future<Reading> &ahead = readingAhead();
    if (ahead.valid()) {
        Reading reading = ahead.get();
        if (reading.stamp == stampOf(QFile::encodeName(filePath()))
            && (reading.stamp.present || reading.identity.isEmpty()))
            return reading;
    }
    return readFile(false);
}

// Each question reads the file: why it cannot be read is logged and told when that first shows, and again once it has
// been readable in between.
void noteReadable(const QString &unreadable)
{
    static std::mutex mutex;
    static QString logged;
    const std::lock_guard guard(mutex);
    if (unreadable == logged)
        return;
    logged = unreadable;
    if (unreadable.isEmpty())
        return;
    ZxLoggerLite::writeWarning("zrecentfile",
                               QStringLiteral("the list of recent files %1 cannot be read (%2); it is left as it "
                                              "is, and no recent file is listed until it can be")
                                   .arg(filePath(), unreadable));
    // The start page has nothing to list then: the user hears why.
    os::announceUnreadable(filePath(), QStringLiteral("the list of recent files"), unreadable);
}

void refuse(const QString &why)
{
    ZxLoggerLite::writeWarning("zrecentfile",
                               QStringLiteral("the list of recent files %1 is not changed: %2").arg(filePath(), why));
}

// The list is read from the file for each question, so a change that cannot be stored is gone at once: the user hears
// of it once for each reason, and again after a change has been stored in between.
void noteStored(const Refusal &refusal)
{
    static std::mutex mutex;
    static QString told;
    const std::lock_guard guard(mutex);
    if (refusal.isEmpty()) {
        told.clear();
        return;
    }
    if (!refusal.unwritable || std::exchange(told, refusal.why) == refusal.why)
        return;
    os::announceUnwritable(filePath(), QStringLiteral("the list of recent files"), refusal.why);
}

void refuse(const Refusal &refusal)
{
    refuse(refusal.why);
    noteStored(refusal);
}

/// What became of a change.
enum class Outcome { Stored, Unchanged, Refused };

// Reads the list for a question: the reading made ahead while the file is still what it read, else a reading now. A
// damaged list is set aside under the lock, so that no writer stores the empty list over it first; it reads as none
// where it cannot be.
Reading readNow()
{
    Reading reading = firstLook();
    if (reading.damaged) {
        os::LockFile lock(lockPath());
        bool held = false;
        const QString notTaken = takeLock(lock, &held);
        if (!notTaken.isEmpty()) {
            // The writer that holds it sets it aside; one that no writer can lock stays as it is, and the user hears
            // why nothing is listed.
            if (!held)
                noteReadable(QStringLiteral("it is damaged and cannot be set aside: %1").arg(notTaken));
            return reading;
        }
        readFile(true);
        // What is in its place now: none, or what another process has written meanwhile.
        reading = readFile(false);
        if (reading.damaged)
            return reading;
    }
    noteReadable(reading.unreadable);
    return reading;
}

// Makes \a change to the file and stores it, on the thread that calls it, as modify() says; what was put in place goes
// to \a stored and \a placed.
Outcome storeNow(const Change &change, RecordInfoList *stored, Stamp *placed)
{
    *placed = {};
    // Only in a folder of the suite's own: a link in the place of one, which may lead to a folder of the user's, is
    // left as it is and named. One that the user has closed to writing stays so.
    const QString folder = zrt::dirs::officeData();
    if (!os::isPrivateDir(folder) && !os::makePrivateDir(folder)) {
        refuse(unwritable(QStringLiteral("its folder %1 cannot be used").arg(folder)));
        return Outcome::Refused;
    }
    os::LockFile lock(lockPath());
    bool held = false;
    const QString notTaken = takeLock(lock, &held);
    if (!notTaken.isEmpty() && !held) {
        // One that no writer can lock, as in a read-only folder, stays as it is: a damaged one is named, as a reading
        // names it, as is one that cannot be read, and a sound one as one that cannot be written.
        const Reading reading = readFile(false);
        if (reading.damaged)
            noteReadable(QStringLiteral("it is damaged and cannot be set aside: %1").arg(notTaken));
        else
            noteReadable(reading.unreadable);
        refuse(reading.damaged || !reading.unreadable.isEmpty() ? Refusal{notTaken} : unwritable(notTaken));
        return Outcome::Refused;
    }
    // A writer that keeps the lock, as one that is stopped while it writes, holds the others up for a while only: they
    // go on without it, and each writer that finds another file put in place since its reading makes its change again
    // to that one.
    const bool locked = !held;
    if (held)
        ZxLoggerLite::writeWarning("zrecentfile", QStringLiteral("the list of recent files %1 is changed without its "
                                                                 "lock, as %2")
                                                      .arg(filePath(), notTaken));
    for (int attempt = 0;; ++attempt) {
        if (attempt == MostWriteAttempts) {
            refuse(QStringLiteral("another program replaced it at each of %1 tries").arg(MostWriteAttempts));
            return Outcome::Refused;
        }
        Reading reading = readFile(locked);
        if (reading.damaged) {
            // Set aside only under the lock, which its holder has: it sets the list aside.
            if (!locked) {
                refuse(notTaken);
                return Outcome::Refused;
            }
            // Set aside now, or replaced by another process meanwhile: the change is made to what is in its place.
            reading = readFile(false);
            if (reading.damaged) {
                refuse(QStringLiteral("it is damaged and could not be set aside"));
                return Outcome::Refused;
            }
        }
        noteReadable(reading.unreadable);
        if (!reading.unreadable.isEmpty()) {
            refuse(QStringLiteral("it cannot be read (%1), and is left as it is").arg(reading.unreadable));
            return Outcome::Refused;
        }
        if (!change(reading.records))
            return Outcome::Unchanged;
        const Refusal failure = write(reading.records, reading.identity, placed);
        if (failure.isEmpty()) {
            noteStored(failure);
            *stored = std::move(reading.records);
            return Outcome::Stored;
        }
        if (!failure.replaced) {
            refuse(failure);
            return Outcome::Refused;
        }
        ZxLoggerLite::writeWarning("zrecentfile", QStringLiteral("the list of recent files %1: %2; the change is made "
                                                                 "again to what is there now")
                                                      .arg(filePath(), failure.why));
    }
}

// Changes to the file's folder that concern the list, or that end the watch.
constexpr uint32_t WatchedEvents = IN_CREATE | IN_DELETE | IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_MOVED_FROM
                                   | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR | IN_DONT_FOLLOW;
constexpr uint32_t WatchEnded = IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED | IN_UNMOUNT | IN_Q_OVERFLOW;

/// The list as this process sees it: what the file held at the last look or the last store of this process, with the
/// changes handed to the storing thread that it has not stored yet. Each question is answered from it; the file is
/// looked at again only once a watch on its folder has seen it change, or where no watch can.
struct View
{
    std::mutex mutex;
    /// What the file held, while it is known: it was read whole and sound, or stored by this process.
    bool known = false;
    RecordInfoList records;
    /// What the file was then.
    Stamp stamp;
    /// Counts the stores of the storing thread, so that a look made meanwhile is not taken for what is there now.
    quint64 stores = 0;
    /// Oldest first. Each is made again to whatever the file holds when it is stored, and to every later look.
    std::deque<Change> pending;
    /// The last store that the storing thread made failed: changes are stored as they are made until one succeeds, so
    /// that the caller knows whether they are kept.
    bool storeFailed = false;
    bool storerStarted = false;
    /// The storing thread is storing what it took from the pending changes.
    bool storing = false;
    /// The program is ending: nothing is handed over any more, and its end stores what is left.
    bool ended = false;
    std::condition_variable asked;
    /// The watch on the file's folder: none yet, as before the folder is made, or one that sees every change.
    os::Descriptor notices;
    bool watching = false;
    /// The folder lies where no watch of this machine sees every change.
    bool blind = false;
};

View &view()
{
    // Never destroyed: the storing thread and the end of the program use it after static destructors.
    static auto *const instance = new View;
    return *instance;
}

/// What the process sees: the records with the changes not stored yet.
RecordInfoList current(const View &view)
{
    RecordInfoList records = view.records;
    for (const Change &change : view.pending)
        change(records);
    return records;
}

// Whether the file may differ from what the view holds, with the view's mutex held. The watch answers without a look
// at the disk, which may be slow, while nothing has happened in the folder but to other files; a link in the file's
// place, whose target lies elsewhere, and a network folder, which other machines write, are looked at each time.
bool mayHaveChanged(View &view)
{
    if (!view.watching) {
        const QByteArray folder = QFile::encodeName(zrt::dirs::officeData());
        if (!view.notices)
            view.notices = os::Descriptor(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
        // A folder that is not made yet is watched once it is; one that other machines write, never.
        if (view.blind || !view.notices)
            return true;
        if (os::isSharedOverTheNetwork(folder)) {
            view.blind = true;
            return true;
        }
        if (::inotify_add_watch(view.notices.get(), folder.constData(), WatchedEvents) < 0)
            return true;
        view.watching = true;
        return true;
    }
    const QByteArray name = QFile::encodeName(QFileInfo(filePath()).fileName());
    bool noted = false;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t length = ::read(view.notices.get(), buffer, sizeof buffer);
        if (length <= 0) {
            if (length < 0 && errno != EAGAIN && errno != EINTR) {
                view.watching = false;
                noted = true;
            }
            break;
        }
        for (ssize_t offset = 0; offset < length;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer + offset);
            if (event->mask & WatchEnded) {
                view.watching = false;
                noted = true;
            } else if (event->len > 0 && qstrcmp(event->name, name.constData()) == 0) {
                noted = true;
            }
            offset += ssize_t(sizeof(inotify_event) + event->len);
        }
    }
    if (!view.watching) {
        // Watched anew at the next question, which looks at the file then.
        view.notices = {};
        return true;
    }
    if (!view.known || view.stamp.link)
        return true;
    // A change that the watch saw may be this process's own store, which left the file as the view holds it.
    return noted && stampOf(QFile::encodeName(filePath())) != view.stamp;
}

/// Takes a reading into the view where no store was made meanwhile, with the view's mutex held.
void takeReading(View &view, const Reading &reading, quint64 storesBefore)
{
    const bool sound = !reading.damaged && reading.unreadable.isEmpty();
    view.known = sound && view.stores == storesBefore && (reading.stamp.present || reading.identity.isEmpty());
    view.records = sound ? reading.records : RecordInfoList();
    view.stamp = reading.stamp;
}

// Stores every change that was handed over and is not stored yet, with the view's mutex held by \a guard, which it lets
// go meanwhile.
void storePending(View &shared, std::unique_lock<std::mutex> &guard)
{
    const std::vector<Change> changes(shared.pending.begin(), shared.pending.end());
    shared.storing = true;
    guard.unlock();
    RecordInfoList stored;
    Stamp placed;
    const Outcome outcome = storeNow(
        [&changes](RecordInfoList &records) {
            bool changed = false;
            for (const Change &change : changes)
                changed = change(records) || changed;
            return changed;
        },
        &stored, &placed);
    guard.lock();
    shared.storing = false;
    shared.pending.erase(shared.pending.begin(), shared.pending.begin() + qsizetype(changes.size()));
    ++shared.stores;
    shared.storeFailed = outcome == Outcome::Refused;
    // What the file holds now: what was stored, or what the next question reads.
    shared.known = outcome == Outcome::Stored && placed.present;
    if (shared.known) {
        shared.records = std::move(stored);
        shared.stamp = placed;
    }
    if (shared.pending.empty())
        os::handover::underway().fetch_sub(1);
    // A change stored as it is made waits for those handed over before, and the end for what is being stored.
    shared.asked.notify_all();
}

// On a thread of its own, which lives as long as the program: it stores the changes handed to it, oldest first, all
// that have come in one store, so that other programs see them in the order in which they were made. Once the program
// ends, its end stores them.
void storeHandedOver()
{
    os::handover::markStoringThread();
    View &shared = view();
    std::unique_lock guard(shared.mutex);
    for (;;) {
        shared.asked.wait(guard, [&shared] { return !shared.pending.empty() && !shared.ended; });
        storePending(shared, guard);
    }
}

// The program's end waits for what the storing thread is storing, and stores what it has not taken on the thread that
// ends the program: a store uses objects that are destroyed after this, and so must not go on past it.
void storeAtEnd()
{
    View &shared = view();
    std::unique_lock guard(shared.mutex);
    shared.ended = true;
    shared.asked.wait(guard, [&shared] { return !shared.storing; });
    if (!shared.pending.empty())
        storePending(shared, guard);
}

// An end at once runs no exit handler, nor destroys anything: it waits a while for the storing thread.
void awaitStoredAtEnd()
{
    os::handover::await(StoreAtEndMs);
}

// Hands \a change to the storing thread, with the view's mutex held; false where no thread can be made.
bool handOver(View &view, const Change &change)
{
    if (!view.storerStarted) {
        try {
            os::Thread(storeHandedOver).detach();
        } catch (const std::system_error &) {
            return false;
        }
        view.storerStarted = true;
        std::atexit(storeAtEnd);
        os::addImmediateExitFlush(awaitStoredAtEnd);
    }
    if (view.pending.empty())
        os::handover::underway().fetch_add(1);
    view.pending.push_back(change);
    view.asked.notify_all();
    return true;
}

} // namespace

bool readAhead()
{
    std::future<Reading> &ahead = readingAhead();
    if (ahead.valid())
        return true;
    std::promise<Reading> promise;
    std::future<Reading> reading = promise.get_future();
    try {
        os::Thread([promise = std::move(promise), path = filePath()]() mutable {
            promise.set_value(look(path));
        }).detach();
    } catch (const std::system_error &) {
        // read() reads it then.
        return false;
    }
    ahead = std::move(reading);
    return true;
}

RecordInfoList read()
{
    View &shared = view();
    std::unique_lock guard(shared.mutex);
    if (mayHaveChanged(shared)) {
        const quint64 storesBefore = shared.stores;
        // The storing thread goes on meanwhile.
        guard.unlock();
        const Reading reading = readNow();
        guard.lock();
        takeReading(shared, reading, storesBefore);
        // A list that cannot be read lists nothing, whatever this process has changed in it.
        if (reading.damaged || !reading.unreadable.isEmpty())
            return {};
    }
    return current(shared);
}

bool modify(const Change &change)
{
    View &shared = view();
    // Where the last store took the changes, this one goes to the thread that stores them, while this thread, which
    // may be the window's, goes on: it is made to what this process sees at once. Otherwise, and in programs that do
    // not store in the background, it is stored now, so that the caller knows whether it is kept.
    // A shell that is to stand still as it writes, for whoever is to write meanwhile, does so on the thread that makes
    // the change, where nothing else of it goes on meanwhile.
    const bool standsStill = qEnvironmentVariable(StopBeforeVariable) == QLatin1String("recentfiles");
    if (os::handover::inBackground().load() && !standsStill) {
        RecordInfoList records = read();
        std::unique_lock guard(shared.mutex);
        if (shared.known && !shared.storeFailed && !shared.ended) {
            records = current(shared);
            if (!change(records))
                return false;
            if (handOver(shared, change))
                return true;
        }
    }
    RecordInfoList stored;
    Stamp placed;
    std::unique_lock guard(shared.mutex);
    // After what was handed over before, in the order made.
    shared.asked.wait(guard, [&shared] { return shared.pending.empty(); });
    const quint64 storesBefore = shared.stores;
    guard.unlock();
    const Outcome outcome = storeNow(change, &stored, &placed);
    guard.lock();
    if (outcome == Outcome::Refused)
        return false;
    shared.storeFailed = false;
    if (outcome == Outcome::Stored) {
        ++shared.stores;
        shared.known = placed.present && shared.stores == storesBefore + 1;
        if (shared.known) {
            shared.records = std::move(stored);
            shared.stamp = placed;
        }
    }
    return outcome == Outcome::Stored;
}

} // namespace recordstore
