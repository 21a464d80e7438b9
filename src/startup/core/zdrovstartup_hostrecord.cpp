/*
 * Takes over a start that a launcher has already prepared. The request part of its record is
 * copied into this object, the record's one-shot fields are emptied, and timings, recovery data
 * and the command channel are passed on. The copy has to come first, since the later steps work on
 * this object's own fields, while the values that exist only in the record are read from it
 * directly.
 */
#include "zdrovstartup_p.h"

#include "backup/zdrovbackupmanager.h"
#include "diagnostics/timing/zdrovstartupcounter.h"
#include "dozovov/core/zxloggerlite.h"
#include "startup/core/channelformat.h"
#include "startup/core/filecommand.h"
#include "startup/core/zdrovhoststartupinfo.h"

namespace {

// Runs after the record has been copied: this object keeps the values, and the launcher's record
// no longer carries them. Clearing first would lose the actions.
void clearOneShotActions(ZDrovHostStartupInfo &record)
{
    for (QString *action : {&record.pluginActionInfoEx, &record.onlineUrlAction, &record.softbusAction,
                            &record.drovDockMsg, &record.appLaunchArgs, &record.operateAction,
                            &record.enterModeAfterOpen, &record.academicLocateAfterOpen, &record.appPageToOpen})
        action->clear();
}

// A count of 0 or an empty pid is not passed on, so the backup manager keeps what it has.
void passOnRecovery(const ZDrovHostStartupInfo &record, ZDrovBackupManager &backups)
{
    if (record.recoverCount != 0)
        backups.setRecoverCount(record.recoverCount);
    if (!record.recoverPid.isEmpty())
        backups.setRecoverPid(record.recoverPid);
}

void passOnTimings(const ZDrovHostStartupInfo &record)
{
    ZDrovStartupCounter::s_tpBeginPerfCount = record.beginTimeNs;
    ZDrovStartupCounter::instance()->recordPreReadTimeCost(record.preReadTimeCost);
    ZDrovStartupCounter::instance()->recordAsNewInstWaitTimeCost(record.newInstanceWaitTimeCost);
}

void logTimings(const ZDrovHostStartupInfo &record)
{
    // The parts are not padded: 09:05:07.040 is written as 9:5:7:40, and a time that was never set
    // as -1:-1:-1:-1.
    const auto logTime = [](const char *tag, QTime time) {
        ZxLoggerLite::writeInfo(
            tag, QStringLiteral("%1:%2:%3:%4").arg(time.hour()).arg(time.minute()).arg(time.second()).arg(time.msec()));
    };
    logTime("PreReadBegin", record.preReadBegin);
    logTime("LoadMainBegin", record.loadMainBegin);
    logTime("LoadMainEnd", record.loadMainEnd);
    ZxLoggerLite::writeInfo("DrovPrereadTime", QString::number(record.preReadTimeCost));
    if (record.newInstanceWaitTimeCost > 0)
        ZxLoggerLite::writeInfo("AsNewInstWaitTime", QString::number(record.newInstanceWaitTimeCost));
}

} // namespace

void ZDrovStartupPrivate::initFromDrovHostStartupInfo(ZDrovHostStartupInfo *record)
{
    // The cast selects the base's assignment, so the members that ZDrovStartupPrivate adds itself
    // stay untouched.
    static_cast<ZDrovLaunchRequest &>(*this) = *record;
    clearOneShotActions(*record);
    academicLocateAfterOpen = decodeStartupValue(academicLocateAfterOpen);
    passOnTimings(*record);

    // Text that is empty or not a number becomes 0 here.
    prestartType = ZDrovStartup::PrestartType(record->prestartType.toInt());
    if (prestartType != ZDrovStartup::NotPrestarted && !isShellless())
        enterPrestart();
    if (ZDrovBackupManager *backups = backupManager())
        passOnRecovery(*record, *backups);

    fileList.erase(std::remove_if(fileList.begin(), fileList.end(), FileCommand::isSaveLocationPlaceholder),
                   fileList.end());
    updateNeedOpenFile();

    // The exchange leaves null in the record, so the channel is taken over once.
    if (IZHostSharedMemory *channel = std::exchange(record->commandChannel, nullptr))
        commandMemory = std::make_unique<ZDrovSharedMemory>(channel);

    // The launcher has looked for a running shell and said what it found in the record; this start looks for none.
    settleInstanceWithBackups(false);
    loadBackups();
    logTimings(*record);
}
