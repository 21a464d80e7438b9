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
constexpr char LastDateKey[] = "updateinfo/LastClearOldVersionsDate";

void logStep(const QString &text)
{
    ZxLoggerLite::writeInfo(LogTag, text);
}

bool isOneOf(const QString &value, const QStringList &texts)
{
    return texts.contains(value, Qt::CaseInsensitive);
}

// Empty when the old versions are to be cleared now, else the line that says why not.
QString reasonToSkip(const os::Registry &settings, const QString &today)
{
    if (zrt::uwp::isUwpVersion())
        return "scheduleClearOldVersionsOnExit: uwp version, skip.";
    if (!zrt::zcmc::support("ClearOldVersions"))
        return "scheduleClearOldVersionsOnExit: zcmc ClearOldVersions unsupported, skip.";
    if (const QString on = settings.value("EnableClearOldVersions").toString().trimmed(); isOneOf(on, {"0", "false"}))
        return QString("scheduleClearOldVersionsOnExit: EnableClearOldVersions=%1, skip.").arg(on);
    if (const QString needed = settings.value("updateinfo/NeedClearOldVersions").toString(); needed != "1") {
        return QString("scheduleClearOldVersionsOnExit: NeedClearOldVersions=%1, skip.")
            .arg(needed.isEmpty() ? QString("(empty)") : needed);
    }
    if (settings.value(LastDateKey).toString() == today)
        return QString("scheduleClearOldVersionsOnExit: already scheduled today=%1, skip.").arg(today);
    if (const QString patch = settings.value("updateinfo/HaveNewPatch").toString().trimmed();
        isOneOf(patch, {"1", "true"}))
        return QString("scheduleClearOldVersionsOnExit: HaveNewPatch=%1, skip.").arg(patch);
    if (os::NamedMutex::exists(InstallerMutex::Setup))
        return "scheduleClearOldVersionsOnExit: setup pack mutex busy, skip.";
    return {};
}

// False when another process is doing the same.
bool claimDay(os::Registry &settings, const QString &today)
{
    const os::NamedMutex schedule(InstallerMutex::ClearOldVersions);
    if (!schedule.isValid() || schedule.alreadyExisted())
        return false;
    settings.setValue(LastDateKey, today);
    logStep(QString("scheduleClearOldVersionsOnExit: write LastClearOldVersionsDate=%1").arg(today));
    return true;
}

} // namespace

void ZUpdateHelper::scheduleClearOldVersionsOnExit()
{
    static bool entered = false;
    if (std::exchange(entered, true))
        return logStep("scheduleClearOldVersionsOnExit: already scheduled in this process, skip.");

    const std::unique_ptr<os::Registry> settings = createCommonSettings();
    const QString today = QLocale::c().toString(QDate::currentDate(), "yyyyMMdd");
    if (const QString reason = reasonToSkip(*settings, today); !reason.isEmpty())
        return logStep(reason);

    const QString program = os::programPath(os::Program::Maintenance);
    if (!QFileInfo::exists(program)) {
        return ZxLoggerLite::writeWarning(
            LogTag, QString("scheduleClearOldVersionsOnExit: zalmisc not found: %1").arg(program));
    }
    if (!claimDay(*settings, today))
        return logStep("scheduleClearOldVersionsOnExit: schedule mutex busy, skip.");

    logStep(QString("scheduleClearOldVersionsOnExit: start elevated zalmisc -clearOldVersions, path=%1").arg(program));
    startProcessElevated(program, {"-clearOldVersions"});
}
