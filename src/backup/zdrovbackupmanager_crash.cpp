#include "zdrovbackupmanager_p.h"

#include "dozovov/core/zxloggerlite.h"
#include "os/namedmutex.h"
#include "os/paths.h"
#include "os/process.h"
#include "os/savefile.h"
#include "os/userfile.h"
#include "util/settings/zdrovsettings.h"
#include "zrt/product.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QTimer>

namespace {

constexpr char TagKey[] = "Application Settings/RestartAppInfo";
constexpr char NoProcess[] = "0";
// Bounded, so that a stopped process cannot hold up every start.
constexpr int LockTimeoutMs = 10'000;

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

void writeTag(const QStringList &entries)
{
    const QString text = entries.join(u',');
    const QString kept = keptTagPath();
    if (ZDrovSettings().setValue(TagKey, text)) {
        if (!kept.isEmpty())
            QFile::remove(kept);
        return;
    }
    if (kept.isEmpty())
        return;
    // A link in its place is replaced, never written through.
    if (QFileInfo(kept).isSymLink())
        QFile::remove(kept);
    const QByteArray bytes = text.toUtf8();
    QSaveFile file(kept);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !os::commitSaveFile(file)) {
        ZxLoggerLite::writeWarning(
            QStringLiteral("ZDrovBackupManager"),
            QStringLiteral("the running tag cannot be kept in %1 either: %2").arg(kept, file.errorString()));
    }
}

} // namespace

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
    if (isShellApplication()) {
        const TagLock lock;
        QStringList entries = d->getAppRuningTag();
        entries.removeAll(NoProcess);
        for (const QString &entry : qAsConst(d->crashedTags)) {
            if (!entries.contains(entry))
                entries << entry;
        }
        writeTag(entries);
    }
    d->crashedTags.clear();
    d->hasCrash = false;
    // A shell that has made the channel anew may be waiting to check for the crash itself.
    d->recoveryLock.reset();
}

void ZDrovBackupManager::setAppRunningTag()
{
    const auto releasedOnReturn = std::move(d->recoveryLock);
    if (d->isEmbedding() || !isShellApplication())
        return;
    const TagLock lock;
    QStringList entries = d->getAppRuningTag();
    entries.removeAll(NoProcess);
    writeTag(entries << d->ownPid);
}

void ZDrovBackupManagerPrivate::clearAppRunningTag() const
{
    const TagLock lock;
    QStringList entries = getAppRuningTag();
    entries.removeAll(ownPid);
    writeTag(entries.isEmpty() ? QStringList{NoProcess} : entries);
}

QStringList ZDrovBackupManagerPrivate::getAppRuningTag()
{
    const QString kept = keptTagPath();
    // Only a file of this user's own, and not one that a link leads to, as with the folder's other files.
    if (!kept.isEmpty() && !QFileInfo(kept).isSymLink() && os::isOwnedByUser(kept)) {
        if (const os::UserFileContents file = os::readUserFile(kept); file.state == os::UserFileState::Opened)
            return QString::fromUtf8(file.bytes).split(u',');
    }
    return ZDrovSettings().value(TagKey, NoProcess).toString().split(u',');
}

bool ZDrovBackupManagerPrivate::checkCrash()
{
    if (ZDrovBaseSettings().childGroups().contains("Test"))
        return false;

    auto turn = std::make_unique<os::NamedMutex>("ZDrovBackupManager_Recovery");
    turn->tryLock(LockTimeoutMs);
    const TagLock lock;
    QStringList running;
    for (const QString &entry : zrt::product::isMacAutoTest() ? QStringList() : getAppRuningTag()) {
        if (isCrashedTag(entry))
            crashedTags << entry;
        else if (entry.toLongLong() != 0 && !running.contains(entry))
            running << entry;
    }
    othersRunning = !running.isEmpty();
    if (isShellApplication())
        writeTag(running);
    if (!crashedTags.isEmpty())
        recoveryLock = std::move(turn);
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
