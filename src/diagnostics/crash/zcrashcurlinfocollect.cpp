/*
 * Turns entries left in the force-kill list into crash statistics. collectCrashCount() counts the
 * entries whose process is gone and removes them, and runTask() posts the totals together with the
 * stored captured-crash counter, which it then resets. When nothing was counted, nothing is posted
 * and that counter is kept.
 */
#include "zcrashcurlinfocollect.h"

#include "diagnostics/crash/forcekilllist.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/stats/zdcinfoc.h"
#include "dozovov/stats/zdcinfocdetail.h"
#include "os/process.h"
#include "util/settings/zdrovsettings.h"

#include <QCoreApplication>
#include <QDate>

namespace {

constexpr char CapturedCrashKey[] = "ICCapturedCrash";

} // namespace

bool ZCrashCurlInfoCollect::collectCrashCount()
{
    ZArdoOfficeAppSettings settings;
    settings.beginGroup(ForceKillListGroup);
    const QStringList pids = settings.allKeys();
    // One of the keys is expected to be this process's own, so a list of one holds no earlier run.
    if (pids.size() <= 1 || !os::isProcessAlive(QCoreApplication::applicationPid()))
        return false;

    for (const QString &pid : pids) {
        // A process id that is in use counts as a running shell, and its entry stays.
        if (os::isProcessAlive(pid.toLongLong()))
            continue;
        // A launch that only handed over its command may have left in order since the list was read.
        const QVariant started = settings.value(pid);
        if (!started.isValid())
            continue;
        ++m_crashCount;
        // Three dead entries, one of them dated today, give the counts 3 and 1. A text that is no
        // ISO date gives an invalid QDate, which differs from today, so it raises the total alone.
        if (QDate::fromString(started.toString(), Qt::ISODate) == QDate::currentDate())
            ++m_todayCrashCount;
        settings.remove(pid);
    }
    return m_crashCount > 0;
}

void ZCrashCurlInfoCollect::runTask()
{
    if (!collectCrashCount())
        return;
    ZxLoggerLite::writeWarning("ZDrovCrashSender", QString("CrashCount: %1").arg(m_crashCount));
    ZArdoOfficeAppSettings settings;
    // Passing through a number makes a value that is not numeric go out as 0.
    const QString captured = QString::number(settings.value(CapturedCrashKey, 0).toInt());
    settings.setValue(CapturedCrashKey, "0");

    using dozovov::postEvent;
    postEvent("stability_exit",
              {{"apptype", "DROV"}, {"crashcount", QString::number(m_crashCount)}, {"capturedcrashcount", captured}});
    if (m_todayCrashCount > 0)
        postEvent("stability_todayexit",
                  {{"apptype", "DROV"}, {"todaycrashcount", QString::number(m_todayCrashCount)}});
    if (ZDcInfoCDetail::isFirebasePlatform()) {
        postEvent("zdrovane_app_crashed", {{"type", "crash"}});
        postEvent("app_crashinfo", {{"moudle", QCoreApplication::applicationName()},
                                    {"prop_dm", "/ardo/client/e_exit"},
                                    {"prop_action", "e_exit"},
                                    {"prop_p3", captured}});
    }
}
