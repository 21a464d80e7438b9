#include "zdrovbackupmanager_p.h"

#include "app/zdrovapplication.h"
#include "dozovov/services/backupmigrationservice.h"
#include "os/namedmutex.h"
#include "os/process.h"
#include "os/programs.h"
#include "startup/backupimport/guidelibrary.h"
#include "startup/backupimport/movebackupinfo.h"
#include "startup/backupimport/zdrovconfigguiderdlg.h"
#include "startup/core/zdrovstartup.h"
#include "zrt/settings.h"
#include "zrt/zbackupcenterhelper.h"
#include "zrt/zcmc.h"

#include <QDirIterator>

#include <algorithm>

namespace {

constexpr char CurrentFolderKey[] = "Backup/AutoRecoverFilePath";
constexpr char HistoryKey[] = "Backup/AutoRecoverFilePathHis";
constexpr char JoinedHistoryKey[] = "Backup/OldAutoRecoverFilePath";

// Here an absolute path is one that begins with a slash.
bool isDrivePath(const QString &text)
{
    return text.startsWith(u'/');
}

// A comma that no absolute path follows belongs to the path before it.
QStringList splitRecoverPathList(const QString &text)
{
    QStringList paths;
    for (const QString &part : text.split(u',')) {
        if (isDrivePath(part))
            paths << part;
        else if (!paths.isEmpty())
            paths.last() += u',' + part;
    }
    return paths;
}

bool holdsFiles(const QString &folder)
{
    return QDirIterator(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories).hasNext();
}

// The id of an interrupted mover may have gone to this very process.
bool isOtherLiveShell(qint64 pid)
{
    if (pid <= 0 || pid == QCoreApplication::applicationPid() || !os::isProcessAlive(pid))
        return false;
    const QString name = os::processName(pid).section(u'.', 0, 0);
    return name == QCoreApplication::applicationName() || name == os::programName(os::Program::Writer);
}

bool isUnattendedStart()
{
    const ZDrovStartup *startup = drovApp ? drovApp->startupInfo() : nullptr;
    return startup && (startup->isPostInstallAutostart() || drovApp->isInPreviewMode());
}

ZDrovConfigGuiderDlg::Mode migrationSource()
{
    const QString source = zrt::ZCommonSettings().value("Backup/BackupMigrationSource", "backupcenterv3").toString();
    if (source == "storagemanager")
        return ZDrovConfigGuiderDlg::FromStorageManager;
    return source == "backupcenterv3" ? ZDrovConfigGuiderDlg::FromBackupCenter : ZDrovConfigGuiderDlg::FromOtherSource;
}

} // namespace

bool ZDrovBackupManager::moveBackupFiles(void (*beforeShow)())
{
    if (isUnattendedStart())
        return true;
    moveAutoRecoverFilePathRecode();
    if (!zrt::zcmc::support("MoveBackupFiles"))
        return true;

    const MoveBackupInfo first = readMoveBackupInfo();
    if (first.flag == MoveBackupInfo::Done || (first.flag == MoveBackupInfo::Started && !d->lastMoveUnfinished))
        return true;

    // Only the process that may show the guide records itself as the mover. Another start that found the same move
    // unfinished, and goes on while this one shows the guide, would otherwise be recorded in its place: while that one
    // ran, every launch would take the move for under way, and a guide left or killed would not be offered again.
    const os::NamedMutex guideShown("ConfigGuiderDlg_6617B936-E02F-42BA-8A40-5327D7CDD712");
    if (guideShown.alreadyExisted())
        return true;
    // Looked at again now that no other process can begin the move: one may have ended it since.
    const MoveBackupInfo before = readMoveBackupInfo();
    if (before.flag == MoveBackupInfo::Done
        || (before.flag == MoveBackupInfo::Started && isOtherLiveShell(before.appInfo.toLongLong())))
        return true;
    writeMoveBackupInfo({MoveBackupInfo::Started, d->ownPid});

    const QStringList folders = d->getOldBackupFilePath();
    if (std::none_of(folders.begin(), folders.end(), holdsFiles)) {
        writeMoveBackupInfo({MoveBackupInfo::Done, {}});
        return true;
    }
    // Without the guide's library the files stay where they are, and a later start offers to move them again.
    IZDrovBackupGuide *guide = backupGuide();
    if (!guide) {
        writeMoveBackupInfo(before);
        return true;
    }
    if (beforeShow)
        beforeShow();
    return guide->runGuide(d->oldAutoRecoverPathFound ? migrationSource() : ZDrovConfigGuiderDlg::NoHistory, folders);
}

bool ZDrovBackupManager::isMovingBackupFils()
{
    const MoveBackupInfo move = readMoveBackupInfo();
    if (move.flag != MoveBackupInfo::Started)
        return false;
    if (isOtherLiveShell(move.appInfo.toLongLong()))
        return true;
    d->lastMoveUnfinished = true;
    return false;
}

void ZDrovBackupManager::moveAutoRecoverFilePathRecode()
{
    zrt::ZCommonSettings settings;
    const QStringList history = splitRecoverPathList(settings.value(JoinedHistoryKey).toString());
    if (!history.isEmpty())
        settings.setValue(HistoryKey, history);
    settings.remove(JoinedHistoryKey);
}

bool ZDrovBackupManager::hasOldAutoRecoverPath() const
{
    return d->oldAutoRecoverPathFound;
}

QStringList ZDrovBackupManagerPrivate::getOldBackupFilePath()
{
    zrt::ZCommonSettings settings;
    if (settings.value(CurrentFolderKey).toString().isEmpty())
        settings.setValue(CurrentFolderKey, ZBackupCenterHelper::defaultBackupPath());

    oldAutoRecoverPathFound = !settings.value(HistoryKey).toStringList().isEmpty();
    return ZBackupMigration::oldBackupFolders();
}
