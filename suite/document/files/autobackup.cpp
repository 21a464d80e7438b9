#include "autobackup.h"

#include "files/backgroundsave.h"
#include "files/backupstore.h"
#include "files/document.h"
#include "os/sha256.h"
#include "zrt/zbackupcenterhelper.h"

#include <QCoreApplication>
#include <QDir>
#include <QSemaphore>

#include <atomic>
#include <limits>

// What a backup is made of, as the document and this object stood when it was asked for.
struct AutoBackup::Job
{
    QString recoveryId;
    FileBase base;
    RecoveryRecord::IfOthers ifOthers;
    /// Of the backup that this object filed last under recoveryId; empty when there is none or it is not known.
    QByteArray filedDigest;
    QByteArray filedBase;
    quint64 changes;
};

struct AutoBackup::Outcome
{
    FileResult result;
    bool written = false;
    QByteArray digest;
};

// A backup being written on the store's thread, and, once done is set, what it came to.
struct AutoBackup::Pending
{
    Job job;
    Outcome outcome;
    /// For a save's backup, which follows the one that was being written when it was asked for, if any.
    bool forSave = false;
    std::shared_ptr<Pending> before;
    /// Whether the outcome is to be taken in: not where no backup was needed after all.
    bool takeIn = true;
    /// Once it is done, what is filed under the job's recovery id, as job.filedDigest and job.filedBase tell it.
    QByteArray filedDigest;
    QByteArray filedBase;
    std::atomic<bool> done = false;
    /// Released as done is set, for a wait for this job alone: the jobs after it, as a save's file, may take long.
    QSemaphore finished;

    /// Once \a ran has been backed up, or found not to need it: a backup that failed leaves the one before in place.
    void keepFiled(const Job &ran)
    {
        const bool filed = takeIn && outcome.result && outcome.written;
        filedDigest = filed ? outcome.digest : ran.filedDigest;
        filedBase = filed ? ran.base.toJson() : ran.filedBase;
    }
};

AutoBackup::AutoBackup(Document &document, BackupStore &store)
    : m_document(document)
    , m_store(store)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &AutoBackup::flushLater);
    connect(&document, &Document::edited, this, &AutoBackup::schedule);
    connect(&document, &Document::stateChanged, this, [this] {
        if (!m_document.isModified()) {
            discardInBackground();
            return;
        }
        // Saved as another file while more was typed: the backup under the old name would come back at the old file's
        // next opening, and the text is backed up under the new one instead, at once.
        const QString id = m_document.recoveryId();
        if ((m_filedAs.isEmpty() || m_filedAs == id) && (!m_pending || m_pending->job.recoveryId == id))
            return;
        settle();
        if (!m_filedAs.isEmpty() && m_filedAs != id) {
            m_filedDigest.clear();
            m_filedBase.clear();
            m_store.remove(std::exchange(m_filedAs, {}));
        }
        m_behind = true;
        ++m_changes;
        m_timer.start(0);
    });
}

AutoBackup::~AutoBackup()
{
    settle();
}

void AutoBackup::setProblem(const QString &problem)
{
    if (std::exchange(m_problem, problem) != problem)
        emit problemChanged();
}

void AutoBackup::schedule()
{
    m_behind = true;
    ++m_changes;
    // Not restarted, or steady typing would put the backup off for ever.
    if (!m_timer.isActive())
        m_timer.start(DelayMs);
}

bool AutoBackup::restore()
{
    settle();
    const QString id = m_document.recoveryId();
    struct
    {
        QString backup;
        bool read = false;
        QByteArray bytes;
        QByteArray digest;
        QDateTime time;
        std::optional<FileBase> base;
    } found;
    // Looked for, read and digested on the backups' thread: a large backup takes a while, and a slow disk longer.
    askInBackground(m_store, [&] {
        found.backup = m_store.find(id);
        if (found.backup.isEmpty() || !readFile(found.backup, std::numeric_limits<int>::max(), found.bytes))
            return;
        found.read = true;
        found.digest = os::sha256(found.bytes);
        found.time = ZBackupCenterHelper::backupTime(found.backup);
        found.base = BackupStore::baseOf(found.backup);
    });
    const QString backup = found.backup;
    if (backup.isEmpty())
        return false;
    if (!found.read) {
        askInBackground(m_store, [&] { m_store.retire(id, backup); });
        return false;
    }
    // A document that cannot take the text, as a file that another program has left as what is not UTF-8 text, leaves
    // the backup listed: its changes come back at an opening that can take them, and are not lost from the list.
    if (!m_document.restore(found.bytes, found.time, found.base))
        return false;
    // A backup of another window's changes of a document that a later backup took the place of comes back as a new
    // document, which says whose changes it holds.
    if (m_document.path().isEmpty()) {
        const QString of = ZBackupCenterHelper::getPdfOriginalFilePath(backup);
        m_document.setRestoredChangesOf(QDir::isAbsolutePath(of) ? of : QString());
    }
    // Once brought back it is this shell's, also when it holds nothing that the file lacks and goes at once. One that
    // another run has taken over or replaced meanwhile stays that run's, and is never removed from here.
    bool taken = false;
    askInBackground(m_store, [&] { taken = m_store.takeOver(id, backup); });
    if (taken) {
        m_filedAs = id;
        // The text that has just come back need not be written again.
        m_filedDigest = found.digest;
        m_filedBase = m_document.base().toJson();
    }
    if (!m_document.isModified())
        discard();
    return true;
}

bool AutoBackup::needsWriting() const
{
    return m_behind && m_document.isModified() && m_store.isEnabled();
}

void AutoBackup::flush(RecoveryRecord::IfOthers ifOthers)
{
    settle();
    if (!needsWriting())
        return;
    const Job now = job(ifOthers);
    apply(now, backUp(m_store, now, m_document.encoded()));
}

void AutoBackup::flushLater()
{
    // The changes made since the backup being written began go once it is done.
    if (m_pending) {
        m_dueMeanwhile = true;
        return;
    }
    if (!needsWriting())
        return;
    auto pending = std::make_shared<Pending>();
    pending->job = job(RecoveryRecord::IfOthers::Refuse);
    m_pending = pending;
    m_store.later([self = QPointer<AutoBackup>(this), pending, snapshot = m_document.snapshot(), &store = m_store] {
        pending->outcome = backUp(store, pending->job, snapshot.encoded());
        pending->keepFiled(pending->job);
        finishOnWriter(self, pending);
    });
}

void AutoBackup::flushBeforeSave(const std::shared_ptr<const Document::Snapshot> &text)
{
    // One backup at most is on its way before a save's.
    if (m_pending && m_pending->forSave)
        settle();
    followPending(text, RecoveryRecord::IfOthers::Refuse, true);
}

void AutoBackup::flushInBackground(RecoveryRecord::IfOthers ifOthers)
{
    if (!m_pending && !needsWriting())
        return;
    followPending(std::make_shared<const Document::Snapshot>(m_document.snapshot()), ifOthers, false);
}

void AutoBackup::followPending(const std::shared_ptr<const Document::Snapshot> &text, RecoveryRecord::IfOthers ifOthers,
                               bool forSave)
{
    if (!m_pending && !needsWriting())
        return;
    auto pending = std::make_shared<Pending>();
    pending->job = job(ifOthers);
    pending->forSave = forSave;
    pending->before = std::exchange(m_pending, pending);
    m_store.later([self = QPointer<AutoBackup>(this), pending, text, needed = needsWriting(), &store = m_store] {
        Job job = pending->job;
        bool stillNeeded = needed;
        // The backup that was being written is done by now: it may hold this text already, and it is the last one
        // filed.
        if (const Pending *before = pending->before.get()) {
            if (before->outcome.result && before->job.changes == job.changes)
                stillNeeded = false;
            if (before->job.recoveryId == job.recoveryId) {
                job.filedDigest = before->filedDigest;
                job.filedBase = before->filedBase;
            }
        }
        pending->takeIn = stillNeeded;
        if (stillNeeded)
            pending->outcome = backUp(store, job, text->encoded());
        pending->keepFiled(job);
        finishOnWriter(self, pending);
    });
}

void AutoBackup::finishOnWriter(const QPointer<AutoBackup> &self, const std::shared_ptr<Pending> &pending)
{
    // Told from the event loop, which the application outlives: this object may have gone by then, as with a document
    // that was closed while its backup was being written. It is told before the job counts as done, so that a wait for
    // the job sees what it came to.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [self, pending] {
            if (self && self->m_pending == pending)
                self->settle();
        },
        Qt::QueuedConnection);
    pending->done = true;
    pending->finished.release();
}

void AutoBackup::settle()
{
    if (!m_pending)
        return;
    // Told of it from the event loop, this can come just before the job counts as done, while the job after it runs.
    if (!m_pending->done)
        m_pending->finished.acquire();
    applyChain(*std::exchange(m_pending, {}));
    // The changes that fell due meanwhile go now, not a whole delay later; a backup that failed is tried again in its
    // own time.
    if (std::exchange(m_dueMeanwhile, false) && m_behind && m_problem.isEmpty())
        m_timer.start(0);
}

void AutoBackup::applyChain(const Pending &pending)
{
    if (const Pending *before = pending.before.get())
        applyChain(*before);
    if (pending.takeIn)
        apply(pending.job, pending.outcome);
}

AutoBackup::Job AutoBackup::job(RecoveryRecord::IfOthers ifOthers) const
{
    const QString id = m_document.recoveryId();
    const bool filedHere = m_filedAs == id;
    return {id,
            m_document.base(),
            ifOthers,
            filedHere ? m_filedDigest : QByteArray(),
            filedHere ? m_filedBase : QByteArray(),
            m_changes};
}

AutoBackup::Outcome AutoBackup::backUp(BackupStore &store, const Job &job, const Document::Encoded &content)
{
    // Changes undone back to the text of the last backup, or a text that a backup has just brought back, are in the
    // backup already, as long as it is still on the list.
    if (!job.filedDigest.isEmpty() && content.digest == job.filedDigest && job.base.toJson() == job.filedBase
        && store.isFiled(job.recoveryId))
        return {{}, false, content.digest};
    return {store.write(job.recoveryId, content.bytes, job.base, job.ifOthers), true, content.digest};
}

void AutoBackup::apply(const Job &job, const Outcome &outcome)
{
    if (!outcome.result) {
        // Tried again without waiting for another change, so that the backup catches up once there is room.
        setProblem(outcome.result.error);
        m_timer.start(DelayMs);
        return;
    }
    if (outcome.written) {
        m_filedAs = job.recoveryId;
        m_filedDigest = outcome.digest;
        m_filedBase = job.base.toJson();
    }
    // What was typed while the backup was being written is not in it, and its delay, which began with the first of
    // those changes, goes on.
    if (job.changes == m_changes)
        m_behind = false;
    else if (!m_timer.isActive())
        m_timer.start(DelayMs);
    setProblem({});
}

void AutoBackup::discard()
{
    settle();
    m_behind = false;
    m_timer.stop();
    setProblem({});
    m_filedDigest.clear();
    m_filedBase.clear();
    if (!m_filedAs.isEmpty())
        m_store.remove(std::exchange(m_filedAs, {}));
}

void AutoBackup::discardInBackground()
{
    // A backup on its way to the store's thread is not waited for, as a slow disk would hold up the window: it is
    // removed there once it is written, with what is filed already.
    QStringList filed;
    if (!m_filedAs.isEmpty())
        filed << std::exchange(m_filedAs, {});
    for (const Pending *pending = m_pending.get(); pending; pending = pending->before.get())
        filed << pending->job.recoveryId;
    m_pending.reset();
    m_dueMeanwhile = false;
    m_behind = false;
    m_timer.stop();
    setProblem({});
    m_filedDigest.clear();
    m_filedBase.clear();
    filed.removeDuplicates();
    for (const QString &id : qAsConst(filed))
        m_store.later([&store = m_store, id] { store.remove(id); });
}
