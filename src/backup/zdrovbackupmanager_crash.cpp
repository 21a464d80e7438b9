#include "zdrovbackupmanager_p.h"

#include "dozovov/core/zxloggerlite.h"
#include "os/damagedfile.h"
#include "os/namedmutex.h"
#include "os/paths.h"
#include "os/process.h"
#include "os/savefile.h"
#include "os/userfile.h"
#include "util/settings/zdrovsettings.h"
#include "zrt/product.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTimer>

#include <mutex>

namespace {

constexpr char TagKey[] = "Application Settings/RestartAppInfo";
constexpr char NoProcess[] = "0";
// A run that crashed without leaving its id.
constexpr char UnknownCrashedRun[] = "-1";
constexpr char CrashHoldName[] = "ZDrovBackupManager_CrashHeld";
// Bounded, so that a stopped process cannot hold up every start.
constexpr int LockTimeoutMs = 10'000;

// Each time, a launch that went on without the lock has changed the tag meanwhile.
constexpr int MostTagAttempts = 5;

std::function<void()> &beforeTagWritten()
{
    static std::function<void()> step;
    return step;
}

// Every launch rewrites the tag, also one that only hands over, and must not drop an entry that is being added.
class TagLock
{
public:
    TagLock() { m_mutex.tryLock(LockTimeoutMs); }

private:
    os::NamedMutex m_mutex{"ZDrovBackupManager_RestartAppInfo"};
};

bool isShellApplication()
{
    return QCoreApplication::applicationName() == "ardooffice";
}

// Where the tag is kept while the settings cannot take it, as in a read-only configuration folder. Every launch reads
// the tag before it decides whether to hand over: one that read only the settings would take the run that the running
// shell has recovered for a crash still to recover, and start a second shell beside it. The runtime folder belongs to
// this configuration and lasts as long as the session, as do the processes that the tag names.
QString keptTagPath()
{
    return os::runtimeFilePath(QStringLiteral("ZDrovBackupManager_RestartAppInfo"), QStringLiteral(".tag"));
}

// How the kept tag is named to the user and in the log.
const QString KeptTagWhat = QStringLiteral("the record of the running shells");

// Only a list of process ids is a tag: what a link leads to may be anything of the user's.
bool isTagText(const QByteArray &bytes)
{
    static const QRegularExpression tag(QStringLiteral("\\A-?[0-9]*(,-?[0-9]*)*\\z"));
    return tag.match(QString::fromUtf8(bytes)).hasMatch();
}

struct KeptTag
{
    os::UserFileState state = os::UserFileState::Missing;
    QStringList entries;
    /// Why it cannot be used, in words.
    QString why;
};

KeptTag readKeptTag(const QString &path)
{
    KeptTag kept;
    const os::UserFileContents file = os::readUserFile(path);
    kept.state = file.state;
    kept.why = file.unreadable;
    if (file.state != os::UserFileState::Opened)
        return kept;
    if (!isTagText(file.bytes)) {
        kept.state = os::UserFileState::Unreadable;
        kept.why = QStringLiteral("it holds no list of process ids");
        return kept;
    }
    kept.entries = QString::fromUtf8(file.bytes).split(u',');
    return kept;
}

// Told once a process: every launch reads the tag several times.
void tellUnusable(const QString &path, const QString &why)
{
    static std::once_flag told;
    std::call_once(told, [&] {
        ZxLoggerLite::writeWarning(QStringLiteral("ZDrovBackupManager"),
                                   QStringLiteral("%1 %2 cannot be read (%3); it is left as it is, and this start "
                                                  "takes it that a shell may have crashed")
                                       .arg(KeptTagWhat, path, why));
        os::announceUnreadable(path, KeptTagWhat, why);
    });
}

// Writes through a link to the kept tag. Whatever else stands in its place, and cannot be read as a tag, is left as it
// is: it may be a file of the user's, and it may name a crashed run.
bool keepTag(const QString &path, const QByteArray &bytes, QString &why)
{
    const os::WriteTarget target = os::writeTargetOf(path);
    if (!target) {
        why = target.refusal;
        return false;
    }
    if (const KeptTag kept = readKeptTag(path); kept.state == os::UserFileState::Unreadable) {
        why = kept.why;
        return false;
    }
    QSaveFile file(target.path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !os::commitSaveFile(file)) {
        why = file.errorString();
        return false;
    }
    return true;
}

void writeTag(const QStringList &entries)
{
    const QString text = entries.join(u',');
    const QString kept = keptTagPath();
    if (ZDrovSettings().setValue(TagKey, text)) {
        // A kept tag of its own goes, as the settings hold the tag again; one that a link leads to is kept in step,
        // since a readable kept tag is read first. Anything else in its place stays.
        if (kept.isEmpty() || readKeptTag(kept).state != os::UserFileState::Opened)
            return;
        if (QString why; os::writeTargetOf(kept).throughLink)
            keepTag(kept, text.toUtf8(), why);
        else
            QFile::remove(kept);
        return;
    }
    if (kept.isEmpty())
        return;
    if (QString why; !keepTag(kept, text.toUtf8(), why)) {
        ZxLoggerLite::writeWarning(QStringLiteral("ZDrovBackupManager"),
                                   QStringLiteral("the running tag cannot be kept in %1 either: %2").arg(kept, why));
    }
}

// Changes the running tag, whose lock the caller holds or has waited for. A launch that went on without the lock, as
// one does while its holder is stopped, or the stopped holder once it goes on, may change the tag between this one's
// reading and its writing: the change is then made again to what is there, so that no running shell falls off the tag
// and no ended one comes back.
void changeTagHeld(const std::function<void(QStringList &)> &change)
{
    for (int attempt = 0; attempt < MostTagAttempts; ++attempt) {
        const QStringList read = ZDrovBackupManagerPrivate::getAppRuningTag();
        QStringList entries = read;
        change(entries);
        if (beforeTagWritten())
            beforeTagWritten()();
        // Looked at last, so that little time is left for another launch before the tag is written.
        if (ZDrovBackupManagerPrivate::getAppRuningTag() != read)
            continue;
        writeTag(entries);
        return;
    }
    ZxLoggerLite::writeWarning(QStringLiteral("ZDrovBackupManager"),
                               QStringLiteral("the running tag changed at each of %1 tries to change it, and is left "
                                              "as the last launch wrote it")
                                   .arg(MostTagAttempts));
}

void changeTag(const std::function<void(QStringList &)> &change)
{
    const TagLock lock;
    changeTagHeld(change);
}

} // namespace

void ZDrovBackupManager::setBeforeTagWritten(std::function<void()> step)
{
    beforeTagWritten() = std::move(step);
}

bool ZDrovBackupManager::hasCrash() const
{
    return d->hasCrash;
}

bool ZDrovBackupManager::foundRunningShells() const
{
    return d->othersRunning;
}

QList<qint64> ZDrovBackupManager::runningShellIds()
{
    QList<qint64> ids;
    for (const QString &entry : ZDrovBackupManagerPrivate::getAppRuningTag()) {
        const qint64 pid = entry.toLongLong();
        if (pid > 1 && !ids.contains(pid) && ZDrovBackupManagerPrivate::isRunning(pid))
            ids << pid;
    }
    return ids;
}

void ZDrovBackupManager::recheckCrash()
{
    if (d->hasCrash)
        return;
    d->hasCrash = d->checkCrash();
    // An embedded or preview start never sets the running tag.
    if (d->recoveryLock)
        QTimer::singleShot(0, this, [this] { d->recoveryLock.reset(); });
}

void ZDrovBackupManager::leaveCrashToNextShell()
{
    if (!d->hasCrash)
        return;
    // What it took over of the crash at its start has not been offered: it goes back to the crash before the crash goes
    // back on the tag, for the start that takes the crash up and for a shell that opens the document meanwhile. What a
    // tab of this run shows stays this run's.
    d->releaseClaimedBackups();
    if (isShellApplication()) {
        changeTag([this](QStringList &entries) {
            entries.removeAll(NoProcess);
            // It stood in for the crashed runs, which take their place again. A shell that has joined the tag already
            // stays on it beside them.
            if (!d->joinedTag)
                entries.removeAll(d->ownPid);
            // They go back without their ids: by the time the next start looks, a shell may have been given one of
            // them, and the crash would then count as that shell, and leave the tag with it.
            if (!d->crashedTags.isEmpty() && !entries.contains(UnknownCrashedRun))
                entries << UnknownCrashedRun;
        });
    }
    d->crashedTags.clear();
    d->hasCrash = false;
    // What it still holds of the crash goes to the start after this run as a crash's: a start that takes the crash up
    // while this run lives cannot bring back backups that this run holds.
    d->backupsAtStart.clear();
    // A shell that has made the channel anew may be waiting to check for the crash itself.
    d->recoveryLock.reset();
    d->crashHold.reset();
}

bool ZDrovBackupManager::isCrashHeldElsewhere() const
{
    return d->isCrashHeldElsewhere();
}

bool ZDrovBackupManagerPrivate::isCrashHeldElsewhere() const
{
    if (hasCrash || crashHold)
        return false;
    os::NamedMutex held(CrashHoldName);
    return held.isValid() && !held.tryLock();
}

void ZDrovBackupManager::setAppRunningTag()
{
    const auto releasedOnReturn = std::move(d->recoveryLock);
    if (d->isEmbedding() || !isShellApplication())
        return;
    changeTag([this](QStringList &entries) {
        entries.removeAll(NoProcess);
        entries << d->ownPid;
    });
    d->joinedTag = true;
}

// The run stays on the tag under its own id, which counts as a crash once the process has gone. A crash without an id
// would count at once: a start that came while this run still ends, or while it is stopped on its way out, would find
// the backups held by a live process, leave them, and take the crash off the tag all the same, and the text would come
// back at no start.
bool ZDrovBackupManagerPrivate::leaveUnsavedBackupsToNextShell() const
{
    if (!isShellApplication() || !ownsUnsavedBackups())
        return false;
    changeTag([this](QStringList &entries) {
        entries.removeAll(NoProcess);
        if (!entries.contains(ownPid))
            entries << ownPid;
    });
    return true;
}

void ZDrovBackupManagerPrivate::clearAppRunningTag() const
{
    changeTag([this](QStringList &entries) {
        entries.removeAll(ownPid);
        if (entries.isEmpty())
            entries = QStringList{NoProcess};
    });
}

QStringList ZDrovBackupManagerPrivate::getAppRuningTag()
{
    const QString path = keptTagPath();
    const KeptTag kept = path.isEmpty() ? KeptTag() : readKeptTag(path);
    if (kept.state == os::UserFileState::Opened)
        return kept.entries;
    if (kept.state == os::UserFileState::Unreadable)
        tellUnusable(path, kept.why);
    return ZDrovSettings().value(TagKey, NoProcess).toString().split(u',');
}

bool ZDrovBackupManagerPrivate::isKeptTagUnusable()
{
    const QString path = keptTagPath();
    return !path.isEmpty() && readKeptTag(path).state == os::UserFileState::Unreadable;
}

bool ZDrovBackupManagerPrivate::checkCrash()
{
    if (ZDrovBaseSettings().childGroups().contains("Test"))
        return false;

    auto turn = std::make_unique<os::NamedMutex>("ZDrovBackupManager_Recovery");
    turn->tryLock(LockTimeoutMs);
    const TagLock lock;
    QStringList running;
    QStringList entries = zrt::product::isMacAutoTest() ? QStringList() : getAppRuningTag();
    // The settings may be behind the kept tag, so a run that it names may have crashed unseen: that run's unsaved text
    // is offered again rather than left in the backups for good.
    if (!entries.isEmpty() && isKeptTagUnusable())
        entries << UnknownCrashedRun;
    for (const QString &entry : qAsConst(entries)) {
        if (isCrashedTag(entry))
            crashedTags << entry;
        else if (entry.toLongLong() != 0 && !running.contains(entry))
            running << entry;
    }
    othersRunning = !running.isEmpty();
    // The runs found crashed leave the tag; a shell that another launch has added meanwhile stays on it.
    if (isShellApplication()) {
        changeTagHeld([this](QStringList &now) {
            QStringList kept;
            if (zrt::product::isMacAutoTest()) {
                now = kept;
                return;
            }
            for (const QString &entry : qAsConst(now)) {
                if (!crashedTags.contains(entry) && entry.toLongLong() != 0 && !kept.contains(entry))
                    kept << entry;
            }
            // Until this start has joined the tag, or left the crash to the next shell, its own id stands in the place
            // of the crashed runs: killed or crashed meanwhile, it is a crash that the next start finds, and that start
            // brings back what the crashed runs left.
            if (!crashedTags.isEmpty() && !kept.contains(ownPid))
                kept << ownPid;
            now = kept;
        });
    }
    if (!crashedTags.isEmpty()) {
        recoveryLock = std::move(turn);
        if (!crashHold) {
            crashHold = std::make_unique<os::NamedMutex>(CrashHoldName);
            crashHold->tryLock();
        }
    }
    return !crashedTags.isEmpty();
}

bool ZDrovBackupManagerPrivate::isCrashedTag(const QString &entry) const
{
    // 1 and -1 stand for a crashed run whose id is not known.
    const qint64 pid = entry.toLongLong();
    return pid != 0 && (pid == 1 || pid == -1 || entry == ownPid || !isRunning(pid));
}

bool ZDrovBackupManagerPrivate::isRunning(qint64 pid)
{
    if (pid <= 0 || !os::isProcessAlive(pid))
        return false;
    // The id may have gone to another program since it was stored.
    const QString name = os::processName(pid);
    return name == QCoreApplication::applicationName() || name == QFileInfo(os::executablePath()).fileName();
}
