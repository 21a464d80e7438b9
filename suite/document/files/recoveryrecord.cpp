#include "recoveryrecord.h"

#include "dozovov/core/zxloggerlite.h"
#include "os/damagedfile.h"
#include "os/namedmutex.h"
#include "zrt/zbackupcenterhelper.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <mutex>

namespace {

// Each backup reads the record: why it cannot be read is logged and told when that first shows, and again once it has
// been readable in between.
void noteReadable(const QString &path, const QString &unreadable)
{
    static std::mutex mutex;
    static QHash<QString, QString> logged;
    const std::lock_guard guard(mutex);
    if (logged.value(path) == unreadable)
        return;
    logged.insert(path, unreadable);
    if (unreadable.isEmpty())
        return;
    ZxLoggerLite::writeWarning(QStringLiteral("zdocument"),
                               QStringLiteral("the list of your documents' backups %1 cannot be read (%2); it is left "
                                              "as it is, and no backup is recorded in it until it can be")
                                   .arg(path, unreadable));
    os::announceUnreadable(path, ZBackupRecord::What, unreadable);
}

// The shell that started this process, which owns the backups that it writes; this process itself when no shell is
// named.
ZBackupRecord::Owner ownerOfBackups()
{
    const QString prefix = QStringLiteral("--shell-pid=");
    qint64 shell = 0;
    for (const QString &argument : QCoreApplication::arguments()) {
        if (argument.startsWith(prefix))
            shell = argument.mid(prefix.size()).toLongLong();
    }
    return ZBackupRecord::Owner::process(shell > 0 ? shell : QCoreApplication::applicationPid());
}

bool isBackupThere(const QString &backup)
{
    if (backup.isEmpty())
        return false;
    return QFileInfo(backup).isFile()
           || QFileInfo(ZBackupCenterHelper::backupPath() + u'/' + QFileInfo(backup).fileName()).isFile();
}

} // namespace

RecoveryRecord::RecoveryRecord(const QString &appName, const QString &untitledName)
    : m_appName(appName)
    , m_untitledName(untitledName)
    , m_path(ZBackupRecord::pathOf(appName))
    , m_owner(ownerOfBackups())
    , m_writer(ZBackupRecord::Owner::process(QCoreApplication::applicationPid()))
    , m_beforeStore([] {})
    , m_exists(isBackupThere)
{
}

void RecoveryRecord::setLocator(std::function<bool(const QString &)> exists)
{
    m_exists = exists ? std::move(exists) : isBackupThere;
}

bool RecoveryRecord::isGone(const QString &backup) const
{
    // A backup in a folder that cannot be looked in now, as on a disk that is not there, may be back with it.
    return backup.isEmpty() || (!m_exists(backup) && QFileInfo(QFileInfo(backup).absolutePath()).isDir());
}

bool RecoveryRecord::isOthers(const ZBackupRecord::Entries &entries, const ZBackupRecord::Owners &owners,
                              const QString &recoveryId) const
{
    // A claim on an entry whose file has gone, as one that a shell took over from a crash, or whose file the user
    // removed since, would keep every other shell's backups of the document off the list while it holds nothing.
    const auto owner = owners.constFind(recoveryId);
    return owner != owners.cend() && *owner != m_owner && owner->isAlive() && !isGone(entries.value(recoveryId));
}

QString RecoveryRecord::backupOf(const QString &recoveryId) const
{
    const ZBackupRecord::Reading reading = load();
    if (!isOthers(reading.entries, reading.owners, recoveryId))
        return reading.entries.value(recoveryId);
    ZxLoggerLite::writeInfo(QStringLiteral("zdocument"),
                            QStringLiteral("the backup of %1 is left to the running process %2")
                                .arg(recoveryId)
                                .arg(reading.owners.value(recoveryId).pid));
    return {};
}

bool RecoveryRecord::change(const QString &recoveryId, const Edit &edit, bool othersToo)
{
    // A process that was stopped while it held the lock must not keep the others from recording their backups.
    constexpr int LockTimeoutMs = 1000;
    // Each time, another writer that went on without the lock has put another list in place meanwhile.
    constexpr int MostAttempts = 5;
    os::NamedMutex mutex(m_path);
    mutex.tryLock(LockTimeoutMs);
    m_error.clear();

    for (int attempt = 0; attempt < MostAttempts; ++attempt) {
        ZBackupRecord::Reading reading = load();
        // It may list the backups of other documents, which a new list would lose.
        if (reading.state == os::UserFileState::Unreadable)
            return false;
        ZBackupRecord::Entries entries = reading.entries;
        if (reading.isDamaged()) {
            const std::optional<ZBackupRecord::Entries> mended = ZBackupRecord::mend(m_appName, m_path, reading);
            if (!mended)
                return false;
            reading = load();
            entries = *mended;
        }
        ZBackupRecord::Owners owners = reading.owners;
        ZBackupRecord::PendingBackups pending = reading.pending;
        // Another shell edits the document too, and its backup is what a crash of that shell would bring back.
        if (!othersToo && isOthers(entries, owners, recoveryId))
            return false;
        switch (edit(entries, owners, pending)) {
        case Outcome::Refused:
            return false;
        case Outcome::Unchanged:
            // What the list says comes to name what it was read as, for older versions too.
            if (!reading.settled)
                return true;
            break;
        case Outcome::Changed:
            break;
        }
        m_beforeStore();
        switch (ZBackupRecord::storeOver(m_path, entries, owners, pending, reading.identity, &m_error)) {
        case ZBackupRecord::Stored::Written:
            return true;
        case ZBackupRecord::Stored::Failed:
            return false;
        case ZBackupRecord::Stored::Replaced:
            break;
        }
    }
    return false;
}

bool RecoveryRecord::setBackup(const QString &recoveryId, const QString &backupPath, Entry *before, IfOthers ifOthers,
                               const QString &previous)
{
    if (before)
        *before = {};
    const auto edit = [&](ZBackupRecord::Entries &entries, ZBackupRecord::Owners &owners,
                          ZBackupRecord::PendingBackups &pending) {
        const bool announced = settleAnnounced(pending, backupPath);
        const Entry was{entries.value(recoveryId), owners.value(recoveryId) == m_owner,
                        setApartAs(entries, owners, recoveryId, previous)};
        if (before)
            *before = was;
        // The process of another shell, which took the document's place on the list as it went, set this process's
        // previous backup apart: left there beside the new one, it would bring the same changes back a second time.
        const auto dropSetApart = [&] {
            if (was.setApartAs.isEmpty())
                return;
            entries.remove(was.setApartAs);
            owners.remove(was.setApartAs);
        };
        // The other shell's backup keeps its place, which a crash of that shell brings back, and this one is brought
        // back beside it.
        if (isOthers(entries, owners, recoveryId)) {
            if (ifOthers == IfOthers::Refuse || m_untitledName.isEmpty())
                return Outcome::Refused;
            dropSetApart();
            const QString name = freeUntitledName(entries);
            entries.insert(name, backupPath);
            owners.insert(name, m_owner);
            ZxLoggerLite::writeInfo(QStringLiteral("zdocument"),
                                    QStringLiteral("the backup %1 is listed as %2, as the running process %3 keeps "
                                                   "its own of %4")
                                        .arg(backupPath, name)
                                        .arg(owners.value(recoveryId).pid)
                                        .arg(recoveryId));
            return Outcome::Changed;
        }
        if (was.backup == backupPath && was.own && was.setApartAs.isEmpty())
            return announced ? Outcome::Changed : Outcome::Unchanged;
        dropSetApart();
        if (!was.own && !ZBackupRecord::namesBackup(was.backup, backupPath) && !isGone(was.backup)
            && !m_untitledName.isEmpty()) {
            const QString name = freeUntitledName(entries);
            entries.insert(name, was.backup);
            if (const auto owner = owners.constFind(recoveryId); owner != owners.cend())
                owners.insert(name, *owner);
            ZxLoggerLite::writeInfo(
                QStringLiteral("zdocument"),
                QStringLiteral("the backup %1 of another run is kept on the list as %2").arg(was.backup, name));
        }
        entries.insert(recoveryId, backupPath);
        owners.insert(recoveryId, m_owner);
        return Outcome::Changed;
    };
    return change(recoveryId, edit, ifOthers == IfOthers::ListApart);
}

bool RecoveryRecord::takeOver(const QString &recoveryId, const QString &backupPath)
{
    return change(recoveryId, [&](const ZBackupRecord::Entries &entries, ZBackupRecord::Owners &owners,
                                  ZBackupRecord::PendingBackups &) {
        if (!ZBackupRecord::namesBackup(entries.value(recoveryId), backupPath))
            return Outcome::Refused;
        if (owners.value(recoveryId) == m_owner)
            return Outcome::Unchanged;
        owners.insert(recoveryId, m_owner);
        return Outcome::Changed;
    });
}

bool RecoveryRecord::takeOff(const QString &recoveryId, const QString &backupPath, Whose whose)
{
    const auto edit = [&](ZBackupRecord::Entries &entries, ZBackupRecord::Owners &owners,
                          ZBackupRecord::PendingBackups &) {
        // This shell's backup that is listed apart as a new document, by this process as another shell's backup kept
        // the document's place or by another process that took that place, goes from there: left on the list, it
        // would bring back changes that the user has saved or given up.
        if (whose == Whose::Own) {
            if (const QString apart = setApartAs(entries, owners, recoveryId, backupPath); !apart.isEmpty()) {
                entries.remove(apart);
                owners.remove(apart);
                return Outcome::Changed;
            }
        }
        if (isOthers(entries, owners, recoveryId))
            return Outcome::Refused;
        // A list mended after damage names no owner for the backups that it found in the folders, this process's own
        // among them; one that a shell takes over names that shell.
        const auto owner = owners.constFind(recoveryId);
        if (!ZBackupRecord::namesBackup(entries.value(recoveryId), backupPath)
            || (whose == Whose::Own && owner != owners.cend() && *owner != m_owner))
            return Outcome::Refused;
        entries.remove(recoveryId);
        owners.remove(recoveryId);
        return Outcome::Changed;
    };
    return change(recoveryId, edit, whose == Whose::Own);
}

QString RecoveryRecord::setApartAs(const ZBackupRecord::Entries &entries, const ZBackupRecord::Owners &owners,
                                   const QString &recoveryId, const QString &backup) const
{
    if (backup.isEmpty())
        return {};
    for (auto entry = entries.cbegin(); entry != entries.cend(); ++entry) {
        const auto owner = owners.constFind(entry.key());
        if (entry.key() != recoveryId && !QDir::isAbsolutePath(entry.key())
            && ZBackupRecord::namesBackup(entry.value(), backup) && (owner == owners.cend() || *owner == m_owner))
            return entry.key();
    }
    return {};
}

QString RecoveryRecord::freeUntitledName(const ZBackupRecord::Entries &entries) const
{
    return ZBackupRecord::freeNewDocumentName(m_appName, m_untitledName, entries);
}

bool RecoveryRecord::settleAnnounced(ZBackupRecord::PendingBackups &pending, const QString &backupPath) const
{
    const auto settled = std::remove_if(pending.begin(), pending.end(), [&](const ZBackupRecord::Pending &backup) {
        return backup.writer == m_writer && backup.backup == backupPath;
    });
    const bool found = settled != pending.end();
    pending.erase(settled, pending.end());
    return found;
}

RecoveryRecord::Announced RecoveryRecord::announce(const QString &recoveryId, const QString &backupPath, qint64 size)
{
    bool taken = false;
    const auto edit = [&](ZBackupRecord::Entries &entries, ZBackupRecord::Owners &,
                          ZBackupRecord::PendingBackups &pending) {
        // Another process that is writing a backup of the same document in the same second, as one of another shell.
        taken = std::any_of(pending.cbegin(), pending.cend(), [&](const ZBackupRecord::Pending &backup) {
            return backup.writer != m_writer && ZBackupRecord::namesBackup(backup.backup, backupPath);
        });
        if (taken)
            return Outcome::Refused;
        // One that this process could not write, nor take back, as on a full disk, is not to be waited for.
        pending.erase(std::remove_if(pending.begin(), pending.end(),
                                     [&](const ZBackupRecord::Pending &backup) {
                                         return backup.writer == m_writer && backup.document == recoveryId;
                                     }),
                      pending.end());
        pending << ZBackupRecord::Pending{recoveryId, backupPath, m_owner, m_writer, size, entries.value(recoveryId)};
        return Outcome::Changed;
    };
    if (change(recoveryId, edit, true))
        return Announced::Yes;
    return taken ? Announced::Taken : Announced::Failed;
}

void RecoveryRecord::withdraw(const QString &backupPath)
{
    change(
        QString(),
        [&](ZBackupRecord::Entries &, ZBackupRecord::Owners &, ZBackupRecord::PendingBackups &pending) {
            return settleAnnounced(pending, backupPath) ? Outcome::Changed : Outcome::Unchanged;
        },
        true);
}

ZBackupRecord::Reading RecoveryRecord::load() const
{
    ZBackupRecord::Reading reading = ZBackupRecord::read(m_path);
    noteReadable(m_path, reading.unreadable);
    return reading;
}
