#include "backupstore.h"

#include "os/paths.h"
#include "zrt/zbackupcenterhelper.h"

#include <QCoreApplication>
#include <QDir>

namespace {

// The id and the time make a backup's name longer than its document's, which may already be as long as a name can be.
QString backupFileName(const QString &recoveryId, const QDateTime &time)
{
    constexpr int MaxNameBytes = 240;
    QString name = ZBackupCenterHelper::encodeBackupFileName(recoveryId, time);
    while (name.toUtf8().size() > MaxNameBytes || name.at(0).isLowSurrogate())
        name.remove(0, 1);
    return name;
}

} // namespace

BackupStore::BackupStore(const QString &appName)
    : m_record(appName)
    , m_folder(ZBackupCenterHelper::backupPath())
    , m_enabled(ZBackupCenterHelper::enableBackup())
    , m_clock([] { return QDateTime::currentDateTime(); })
{
}

FileResult BackupStore::write(const QString &recoveryId, const QByteArray &bytes)
{
    if (!m_enabled)
        return {QCoreApplication::translate("Document", "Backups are turned off")};
    // The names of backups are those of their documents.
    if (!os::makePrivateDir(m_folder))
        return {QCoreApplication::translate("Document", "The folder %1 cannot be created").arg(m_folder)};
    // Its backup, which a crash of that shell brings back, may even bear the name that this one would take.
    if (m_record.isOthers(recoveryId))
        return {QCoreApplication::translate("Document", "This document has unsaved changes in another window, and "
                                                        "only their backup is kept")};
    // That of a shell that has ended, or of an older version, which this process has not brought back, holds changes
    // of another run: it leaves the list but stays for the user to find.
    const QString previous = m_record.isOwn(recoveryId) ? find(recoveryId) : QString();
    // A name holds the document and the second, which the process of another shell that edits the document too may
    // name its backup by as well, and so may this process its previous one. A name that is taken is never written
    // over: the backup is named by the next second that is free.
    constexpr int LatestSecond = 60;
    const QDateTime now = m_clock();
    QString path;
    for (int later = 0; path.isEmpty(); ++later) {
        if (later > LatestSecond)
            return {QCoreApplication::translate("Document", "The folder %1 holds a backup of this document under "
                                                            "each name that a new one could take")
                        .arg(m_folder)};
        const QString name = m_folder + '/' + backupFileName(recoveryId, now.addSecs(later));
        bool taken = false;
        if (const FileResult written = writeNewPrivateFile(name, bytes, taken))
            path = name;
        else if (!taken)
            return written;
    }
    if (!m_record.setBackup(recoveryId, path)) {
        // Nothing would ever find it, nor remove it; the file is this call's own.
        QFile::remove(path);
        return {QCoreApplication::translate("Document", "The list of backups cannot be written")};
    }
    if (QDir::isAbsolutePath(recoveryId) && ZBackupCenterHelper::getPdfOriginalFilePath(path).isEmpty())
        ZBackupCenterHelper::recordOriginalFilePath(path, recoveryId);
    if (!previous.isEmpty() && QFileInfo(previous) != QFileInfo(path))
        QFile::remove(previous);
    return {};
}

QString BackupStore::find(const QString &recoveryId) const
{
    const QString recorded = m_record.backupOf(recoveryId);
    if (!ZBackupCenterHelper::isBackupFileName(recorded))
        return {};
    // The shell moves the backups when the user chooses another folder.
    for (const QString &path : {recorded, QString(m_folder + '/' + QFileInfo(recorded).fileName())}) {
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

void BackupStore::remove(const QString &recoveryId)
{
    const QString path = find(recoveryId);
    retire(recoveryId);
    if (!path.isEmpty() && QFile::remove(path))
        ZBackupCenterHelper::forgetOriginalFilePath(path);
}

void BackupStore::takeOver(const QString &recoveryId)
{
    if (const QString recorded = m_record.backupOf(recoveryId); !recorded.isEmpty())
        m_record.setBackup(recoveryId, recorded);
}

void BackupStore::retire(const QString &recoveryId)
{
    m_record.setBackup(recoveryId, {});
}
