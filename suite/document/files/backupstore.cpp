#include "backupstore.h"

#include "dozovov/core/zxloggerlite.h"
#include "os/paths.h"
#include "os/userfile.h"
#include "zrt/zbackupcenterhelper.h"

#include <QCoreApplication>
#include <QDir>

namespace {

// The id and the time make a backup's name longer than its document's, which may already be as long as a name can be.
// Empty for a time that is not known.
QString backupFileName(const QString &recoveryId, const QDateTime &time)
{
    constexpr int MaxNameBytes = 240;
    QString name = ZBackupCenterHelper::encodeBackupFileName(recoveryId, time);
    while (!name.isEmpty() && (name.toUtf8().size() > MaxNameBytes || name.at(0).isLowSurrogate()))
        name.remove(0, 1);
    return name;
}

// Whether this thread is running a job of a store's writer, whose calls of the store wait for nothing.
thread_local bool onWriter = false;

} // namespace

BackupStore::BackupStore(const QString &appName, const QString &untitledName)
    : m_record(appName, untitledName)
    , m_folder(ZBackupCenterHelper::backupPath())
    , m_enabled(ZBackupCenterHelper::enableBackup())
    , m_writes(m_enabled)
    , m_clock([] { return QDateTime::currentDateTime(); })
    , m_beforeChange([] {})
    , m_beforeStep([](Step) {})
{
    m_writer.setMaxThreadCount(1);
    m_record.setLocator([this](const QString &backup) { return !locate(backup).isEmpty(); });
}

BackupStore::~BackupStore()
{
    awaitWrites();
}

void BackupStore::later(std::function<void()> job)
{
    m_writer.start([job = std::move(job)] {
        onWriter = true;
        job();
        onWriter = false;
    });
}

void BackupStore::awaitWrites() const
{
    if (!onWriter)
        m_writer.waitForDone();
}

void BackupStore::setEnabled(bool enabled)
{
    m_enabled = enabled;
    // The backups given to later() before this are written as the setting was then.
    later([this, enabled] { m_writes = enabled; });
}

void BackupStore::setFolder(const QString &folder)
{
    // Taken in once the backups being written are done, without waiting for them here: each other call waits for them
    // and so finds the new folder.
    later([this, folder] { m_folder = folder; });
}

bool BackupStore::isListed(const QString &recoveryId) const
{
    awaitWrites();
    return m_record.isListed(recoveryId);
}

QString BackupStore::baseNoteOf(const QString &backup)
{
    return ZBackupCenterHelper::baseNotePath(backup);
}

std::optional<FileBase> BackupStore::baseOf(const QString &backup)
{
    const os::UserFileContents note = os::readUserFile(baseNoteOf(backup));
    if (note.state == os::UserFileState::Unreadable)
        ZxLoggerLite::writeWarning(QStringLiteral("zdocument"),
                                   QStringLiteral("the note of what %1 was made from cannot be read (%2); the file "
                                                  "counts as changed since")
                                       .arg(backup, note.unreadable));
    return note.state == os::UserFileState::Opened ? FileBase::fromJson(note.bytes) : std::nullopt;
}

void BackupStore::removeBackupFile(const QString &backup)
{
    ZBackupCenterHelper::removeBackup(backup);
}

FileResult BackupStore::write(const QString &recoveryId, const QByteArray &bytes, const FileBase &base,
                              RecoveryRecord::IfOthers ifOthers)
{
    awaitWrites();
    if (!m_writes)
        return {QCoreApplication::translate("Document", "Backups are turned off")};
    // The names of backups are those of their documents.
    if (!os::makePrivateDir(m_folder))
        return {QCoreApplication::translate("Document", "The folder %1 cannot be created").arg(m_folder)};
    // Its backup, which a crash of that shell brings back, may even bear the name that this one would take.
    if (ifOthers == RecoveryRecord::IfOthers::Refuse && m_record.isOthers(recoveryId))
        return {QCoreApplication::translate("Document", "This document has unsaved changes in another window, and "
                                                        "only their backup is kept")};
    // A name holds the document and the second, which the process of another shell that edits the document too may
    // name its backup by as well, and so may this process its previous one. A name that is taken is never written
    // over: the backup is named by the next second that is free.
    constexpr int LatestSecond = 60;
    const QDateTime now = m_clock();
    // A full disk is told as it is, as it is where the backup's own file cannot be written.
    const auto cannotBeListed = [](const QString &why) {
        if (!why.isEmpty())
            return FileResult{why};
        return FileResult{QCoreApplication::translate("Document", "The list of backups cannot be written")};
    };
    QString path;
    for (int later = 0; path.isEmpty(); ++later) {
        if (later > LatestSecond)
            return {QCoreApplication::translate("Document", "The folder %1 holds a backup of this document under "
                                                            "each name that a new one could take")
                        .arg(m_folder)};
        const QString fileName = backupFileName(recoveryId, now.addSecs(later));
        // A backup is found by the time in its name, and one without would never come back: none is written.
        if (fileName.isEmpty())
            return {QCoreApplication::translate("Document", "The time cannot be read from the system clock, and a "
                                                            "backup is named by it")};
        const QString name = m_folder + '/' + fileName;
        if (const QFileInfo existing(name); existing.exists() || existing.isSymLink())
            continue;
        // On the list before its file exists, so that a backup on disk is never one that no list leads to, whenever
        // this process goes.
        m_beforeStep(Step::Announce);
        switch (m_record.announce(recoveryId, name, bytes.size())) {
        case RecoveryRecord::Announced::Yes:
            break;
        case RecoveryRecord::Announced::Taken:
            continue;
        case RecoveryRecord::Announced::Failed:
            return cannotBeListed(m_record.lastError());
        }
        // Its notes come before it, so that a backup under its name is complete: one without its note of what its
        // file was is only one of an older version. A note that an earlier backup of this name left is this store's
        // own, unless a link stands there.
        m_beforeStep(Step::Note);
        const QString note = baseNoteOf(name);
        if (!QFileInfo(note).isSymLink() && QFileInfo(note).isFile())
            QFile::remove(note);
        bool noteTaken = false;
        if (const FileResult noted = writeNewPrivateFile(note, base.toJson(), noteTaken); !noted) {
            m_record.withdraw(name);
            return noted;
        }
        // A backup that is listed apart as a new document tells by it whose changes it holds, also when this process
        // goes right after listing it.
        m_beforeStep(Step::Origin);
        const auto noteOrigin = [&] {
            if (QDir::isAbsolutePath(recoveryId) && ZBackupCenterHelper::getPdfOriginalFilePath(name).isEmpty())
                ZBackupCenterHelper::recordOriginalFilePath(name, recoveryId);
        };
        noteOrigin();
        m_beforeStep(Step::Backup);
        bool taken = false;
        if (const FileResult written = writeNewPrivateFile(name, bytes, taken)) {
            path = name;
            // Another process that removed the document's last other backup before this file came took the note with
            // it.
            noteOrigin();
        } else {
            m_record.withdraw(name);
            if (!taken) {
                ZBackupCenterHelper::removeBackupNotes(name);
                return written;
            }
        }
    }
    m_beforeStep(Step::List);
    m_beforeChange();
    // The entry that this one replaces is seen as the list stands then: that of a shell that has ended, or of an older
    // version, which this process has not brought back, holds changes of another run, and so does one that another
    // shell has taken over meanwhile. Such a backup stays, listed as a new document of its own. This process's own
    // previous backup goes, also from where another process has set it apart.
    RecoveryRecord::Entry before;
    const QString filed = m_filed.value(recoveryId);
    if (!m_record.setBackup(recoveryId, path, &before, ifOthers, filed)) {
        const QString why = m_record.lastError();
        m_record.withdraw(path);
        // Nothing would ever find it, nor remove it; the file is this call's own, unless a list that another process
        // has mended meanwhile names it.
        if (before.backup != path)
            removeBackupFile(path);
        if (m_record.isOthers(recoveryId))
            return {QCoreApplication::translate("Document", "This document has unsaved changes in another window, and "
                                                            "only their backup is kept")};
        return cannotBeListed(why);
    }
    m_filed.insert(recoveryId, path);
    m_beforeStep(Step::Replace);
    for (const QString &replaced :
         {before.own ? before.backup : QString(), before.setApartAs.isEmpty() ? QString() : filed}) {
        if (const QString previous = locate(replaced); !previous.isEmpty() && QFileInfo(previous) != QFileInfo(path))
            removeBackupFile(previous);
    }
    return {};
}

QString BackupStore::find(const QString &recoveryId) const
{
    awaitWrites();
    return locate(m_record.backupOf(recoveryId));
}

bool BackupStore::isFiled(const QString &recoveryId) const
{
    awaitWrites();
    const QString filed = m_filed.value(recoveryId);
    return !filed.isEmpty() && m_record.backupOf(recoveryId) == filed && !locate(filed).isEmpty();
}

QString BackupStore::locate(const QString &recorded) const
{
    if (recorded.isEmpty())
        return {};
    // The shell moves the backups when the user chooses another folder. A file in a backup folder that the list names
    // holds the document's changes also under a name that does not read as a backup's, as one whose name was cut or
    // made by hand: it comes back, and stays in the folder when it is given up.
    const QString moved = m_folder + '/' + QFileInfo(recorded).fileName();
    for (const QString &path : {recorded, moved}) {
        if (ZBackupCenterHelper::isListedBackupFile(path)
            || (path == moved && QFileInfo(path).isFile() && !QFileInfo(path).isSymLink()))
            return path;
    }
    return {};
}

void BackupStore::remove(const QString &recoveryId)
{
    // Only the backup that this process wrote or brought back goes. It is looked for on the list as the list stands
    // under its lock, mended if it has been damaged meanwhile, not as a look at it found it: a damaged list may have
    // lost the entry, and the list made in its place would name the backup again.
    awaitWrites();
    const QString filed = m_filed.take(recoveryId);
    if (filed.isEmpty())
        return;
    const QString path = locate(filed);
    m_beforeStep(Step::Unlist);
    m_beforeChange();
    // A shell that recovers a crashed run's backups takes them over, and another process may list another backup in
    // this one's place: the file goes only with the entry of this shell that named it.
    if (!m_record.takeOff(recoveryId, filed, RecoveryRecord::Whose::Own))
        return;
    m_beforeStep(Step::Discard);
    if (!path.isEmpty())
        removeBackupFile(path);
}

bool BackupStore::takeOver(const QString &recoveryId, const QString &backup)
{
    awaitWrites();
    const QString recorded = m_record.backupOf(recoveryId);
    if (recorded.isEmpty() || locate(recorded) != backup)
        return false;
    m_beforeChange();
    if (!m_record.takeOver(recoveryId, recorded))
        return false;
    m_filed.insert(recoveryId, recorded);
    return true;
}

void BackupStore::retire(const QString &recoveryId, const QString &backup)
{
    awaitWrites();
    const QString recorded = m_record.backupOf(recoveryId);
    if (recorded.isEmpty() || locate(recorded) != backup)
        return;
    m_beforeChange();
    m_record.takeOff(recoveryId, recorded, RecoveryRecord::Whose::Any);
}

std::optional<BackupStore::Step> BackupStore::stepNamed(const QString &name)
{
    static const struct
    {
        const char *name;
        Step step;
    } Steps[] = {{"announce", Step::Announce}, {"note", Step::Note},      {"origin", Step::Origin},
                 {"backup", Step::Backup},     {"list", Step::List},      {"replace", Step::Replace},
                 {"unlist", Step::Unlist},     {"discard", Step::Discard}};
    for (const auto &step : Steps) {
        if (name == QLatin1String(step.name))
            return step.step;
    }
    return std::nullopt;
}
