#include "recoveryrecord.h"

#include "dozovov/core/zxloggerlite.h"
#include "os/damagedfile.h"
#include "os/namedmutex.h"

#include <QHash>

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

} // namespace

RecoveryRecord::RecoveryRecord(const QString &appName)
    : m_appName(appName)
    , m_path(ZBackupRecord::pathOf(appName))
{
}

bool RecoveryRecord::setBackup(const QString &recoveryId, const QString &backupPath)
{
    // A process that was stopped while it held the lock must not keep the others from recording their backups.
    constexpr int LockTimeoutMs = 1000;
    os::NamedMutex mutex(m_path);
    mutex.tryLock(LockTimeoutMs);

    const ZBackupRecord::Reading reading = load();
    // It may list the backups of other documents, which a new list would lose.
    if (reading.state == os::UserFileState::Unreadable)
        return false;
    ZBackupRecord::Entries entries = reading.entries;
    if (reading.isDamaged()) {
        const std::optional<ZBackupRecord::Entries> mended = ZBackupRecord::mend(m_appName, m_path, reading);
        if (!mended)
            return false;
        entries = *mended;
    }
    if (entries.value(recoveryId) == backupPath)
        return true;
    if (backupPath.isEmpty())
        entries.remove(recoveryId);
    else
        entries.insert(recoveryId, backupPath);
    return ZBackupRecord::store(m_path, entries);
}

ZBackupRecord::Reading RecoveryRecord::load() const
{
    ZBackupRecord::Reading reading = ZBackupRecord::read(m_path);
    noteReadable(m_path, reading.unreadable);
    return reading;
}
