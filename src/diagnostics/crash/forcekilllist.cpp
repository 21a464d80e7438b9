/*
 * Keeps one settings entry for each listed shell, which ZCrashCurlInfoCollect later reads to find
 * processes that are gone. Adding and removing each act once per process and pass over shell-less
 * mode.
 */
#include "forcekilllist.h"

#include "app/zdrovapplication.h"
#include "dozovov/stats/zdcinfoc.h"
#include "os/systeminfo.h"
#include "util/settings/zdrovsettings.h"
#include "zrt/info.h"

namespace {

constexpr char VersionKey[] = "version";
constexpr char PluginMgrForceKillKey[] = "ZpluginmanagerForceKill";
// Today as Qt::ISODate writes a date: the start of the local time stamp.
constexpr int IsoDateLength = 10;

bool isListed()
{
    return drovApp && !drovApp->isDrovShelllessMode();
}

QString ownKey()
{
    return QString("%1/%2").arg(ForceKillListGroup).arg(QCoreApplication::applicationPid());
}

} // namespace

void addSelfToForceKillList()
{
    static bool done = false;
    if (std::exchange(done, true) || !isListed())
        return;
    ZArdoOfficeAppSettings settings;
    // Entries written under another version are dropped as a whole, so they do not count as
    // crashes of this one.
    if (settings.value(VersionKey).toString().compare(zrt::info::version(), Qt::CaseInsensitive) != 0) {
        settings.setValue(VersionKey, zrt::info::version());
        settings.remove(ForceKillListGroup);
    }
    // The time is cut off because the collector parses the entry as a plain ISO date and compares
    // it with today.
    settings.setValue(ownKey(), os::localTimeStamp().left(IsoDateLength));
}

void removeSelfFromForceKillList()
{
    static bool done = false;
    if (std::exchange(done, true) || !isListed())
        return;
    ZArdoOfficeAppSettings().remove(ownKey());
    // An orderly end also clears the plug-in manager's mark, so reportPluginMgrForceKill() has
    // nothing to post about this run.
    ZPluginmgrForceKillSettings().remove(PluginMgrForceKillKey);
}

void reportPluginMgrForceKill()
{
    if (ZPluginmgrForceKillSettings().value(PluginMgrForceKillKey, false).toBool())
        dozovov::postEvent("stability_exit", {{"apptype", "DROV"}, {"reason", "Zpluginmgr_timer_to_force_kill"}});
}
