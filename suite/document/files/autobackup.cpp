#include "autobackup.h"

#include "files/backupstore.h"
#include "files/document.h"
#include "zrt/zbackupcenterhelper.h"

#include <QDir>

#include <limits>

namespace {

constexpr int BackupDelayMs = 1500;

} // namespace

AutoBackup::AutoBackup(Document &document, BackupStore &store)
    : m_document(document)
    , m_store(store)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(BackupDelayMs);
    connect(&m_timer, &QTimer::timeout, this, [this] { flush(); });
    connect(&document, &Document::edited, this, &AutoBackup::schedule);
    connect(&document, &Document::stateChanged, this, [this] {
        if (!m_document.isModified())
            discard();
    });
}

void AutoBackup::setProblem(const QString &problem)
{
    if (std::exchange(m_problem, problem) != problem)
        emit problemChanged();
}

void AutoBackup::schedule()
{
    m_behind = true;
    // Not restarted, or steady typing would put the backup off for ever.
    if (!m_timer.isActive())
        m_timer.start();
}

bool AutoBackup::restore(Restore when)
{
    const QString id = m_document.recoveryId();
    const QString backup = m_store.find(id);
    if (backup.isEmpty())
        return false;
    const FileStamp file = FileStamp::of(m_document.path());
    const bool outdated = when == Restore::UnlessFileIsNewer && file.modified > FileStamp::of(backup).modified;

    QByteArray bytes;
    if (outdated || !readFile(backup, std::numeric_limits<int>::max(), bytes)
        || !m_document.restore(bytes, ZBackupCenterHelper::backupTime(backup), BackupStore::baseOf(backup))) {
        m_store.retire(id, backup);
        return false;
    }
    // A backup of another window's changes of a document that a later backup took the place of comes back as a new
    // document, which says whose changes it holds.
    if (m_document.path().isEmpty()) {
        const QString of = ZBackupCenterHelper::getPdfOriginalFilePath(backup);
        m_document.setRestoredChangesOf(QDir::isAbsolutePath(of) ? of : QString());
    }
    // Once brought back it is this shell's, also when it holds nothing that the file lacks and goes at once. One that
    // another run has taken over or replaced meanwhile stays that run's, and is never removed from here.
    if (m_store.takeOver(id, backup))
        m_filedAs = id;
    if (!m_document.isModified())
        discard();
    return true;
}

void AutoBackup::flush(RecoveryRecord::IfOthers ifOthers)
{
    if (!m_behind || !m_document.isModified() || !m_store.isEnabled())
        return;
    if (const FileResult written =
            m_store.write(m_document.recoveryId(), m_document.bytes(), m_document.base(), ifOthers);
        !written) {
        // Tried again without waiting for another change, so that the backup catches up once there is room.
        setProblem(written.error);
        m_timer.start();
        return;
    }
    m_filedAs = m_document.recoveryId();
    m_behind = false;
    setProblem({});
}

void AutoBackup::discard()
{
    m_behind = false;
    m_timer.stop();
    setProblem({});
    if (!m_filedAs.isEmpty())
        m_store.remove(std::exchange(m_filedAs, {}));
}
