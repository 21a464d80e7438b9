#include "zupdatehelper.h"

#include "dozovov/core/zxloggerlite.h"
#include "os/namedmutex.h"
#include "os/programs.h"
#include "os/registry.h"
#include "update/helper/installermutexes.h"
#include "update/helper/processstart.h"
#include "zrt/product.h"
#include "zrt/zcmc.h"

#include <QDate>
#include <QFileInfo>

namespace {

constexpr char LogTag[] = "ZUpdateHelper";
constexpr char LogPrefix[] = "scheduleClearOldVersionsOnExit: ";
constexpr char LastDateKey[] = "updateinfo/LastClearOldVersionsDate";

void logStep(const QString &text)
{
    ZxLoggerLite::writeInfo(LogTag, LogPrefix + text);
}

bool isOneOf(const QString &value, const QStringList &texts)
{
    return texts.contains(value, Qt::CaseInsensitive);
}

// Empty when the old versions are to be cleared now.
QString reasonToSkip(const os::Registry &settings, const QString &today)
{
    if (zrt::uwp::isUwpVersion())
        return "uwp version";
    if (!zrt::zcmc::support("ClearOldVersions"))
        return "zcmc ClearOldVersions unsupported";
    if (const QString on = settings.value("EnableClearOldVersions").toString().trimmed(); isOneOf(on, {"0", "false"}))
        return "EnableClearOldVersions=" + on;
    if (const QString needed = settings.value("updateinfo/NeedClearOldVersions").toString(); needed != "1")
        return "NeedClearOldVersions=" + (needed.isEmpty() ? QString("(empty)") : needed);
    if (settings.value(LastDateKey).toString() == today)
        return "already scheduled today=" + today;
    if (const QString patch = settings.value("updateinfo/HaveNewPatch").toString().trimmed();
        isOneOf(patch, {"1", "true"}))
        return "HaveNewPatch=" + patch;
    if (os::NamedMutex::exists(InstallerMutex::Setup))
        return "setup pack mutex busy";
    return {};
}

// False when another process is doing the same.
bool claimDay(os::Registry &settings, const QString &today)
{
    const os::NamedMutex schedule(InstallerMutex::ClearOldVersions);
    if (!schedule.isValid() || schedule.alreadyExisted())
        return false;
    settings.setValue(LastDateKey, today);
    logStep("write LastClearOldVersionsDate=" + today);
    return true;
}

} // namespace

void ZUpdateHelper::scheduleClearOldVersionsOnExit()
{
    static bool entered = false;
    if (std::exchange(entered, true))
        return logStep("already scheduled in this process, skip.");

    const std::unique_ptr<os::Registry> settings = createCommonSettings();
    const QString today = QLocale::c().toString(QDate::currentDate(), "yyyyMMdd");
    if (const QString reason = reasonToSkip(*settings, today); !reason.isEmpty())
        return logStep(reason + ", skip.");

    const QString program = os::programPath(os::Program::Maintenance);
    if (!QFileInfo::exists(program))
        return ZxLoggerLite::writeWarning(LogTag, LogPrefix + QString("zalmisc not found: %1").arg(program));
    if (!claimDay(*settings, today))
        return logStep("schedule mutex busy, skip.");

    logStep("start elevated zalmisc -clearOldVersions, path=" + program);
    startProcessElevated(program, {"-clearOldVersions"});
}
