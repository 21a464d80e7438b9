/*
 * Starts the reporting steps in a fixed order, with the crash count handed to the scheduler as a
 * task. The flag is set before the work, so a nested call returns at once.
 */
#include "firstshowdiagnostics.h"

#include "app/zdrovapplication.h"
#include "diagnostics/crash/forcekilllist.h"
#include "diagnostics/crash/zcrashcurlinfocollect.h"
#include "diagnostics/stats/zdrovopenfilesourceinfocollectmgr.h"
#include "diagnostics/stats/zdrovsavefilesourceinfocollectmgr.h"
#include "dozovov/task/zasyncscheduler.h"

void runFirstShowDiagnostics()
{
    static bool done = false;
    if (std::exchange(done, true))
        return;
    ZDrovOpenFileSourceInfoCollectMgr::sendOpenFileStorageInfo();
    ZDrovSaveFileSourceInfoCollectMgr::sendStoredSaveFileInfo();
    reportPluginMgrForceKill();
    // A shell-less process is not entered in the force-kill list, so it does not evaluate that
    // list either.
    if (drovApp && !drovApp->isDrovShelllessMode() && drovApp->asyncScheduler())
        drovApp->asyncScheduler()->schedule(new ZCrashCurlInfoCollect);
}
