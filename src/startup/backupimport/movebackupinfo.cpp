/*
 * Keeps the state of the backup move in the common settings, where a flag that was never written
 * reads as Undecided.
 */
#include "movebackupinfo.h"

#include "zrt/settings.h"

namespace {
constexpr char FlagKey[] = "Backup/MoveBackupFlag";
constexpr char AppInfoKey[] = "Backup/MoveBackupAppInfo";
} // namespace

MoveBackupInfo readMoveBackupInfo()
{
    const zrt::ZCommonSettings settings;
    return {MoveBackupInfo::Flag(settings.value(FlagKey, int(MoveBackupInfo::Undecided)).toInt()),
            settings.value(AppInfoKey).toString()};
}

void writeMoveBackupInfo(const MoveBackupInfo &info)
{
    zrt::ZCommonSettings settings;
    // Both values are replaced together, so an empty appInfo wipes the earlier process id.
    settings.setValues({{FlagKey, int(info.flag)}, {AppInfoKey, info.appInfo}});
    // A started or failed move keeps its source entry.
    if (info.flag == MoveBackupInfo::Done)
        settings.remove("Backup/BackupMigrationSource");
}

void clearAutoRecoverPathHistory()
{
    zrt::ZCommonSettings().setValue("Backup/AutoRecoverFilePathHis", QStringList());
}
