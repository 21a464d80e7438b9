#include "packagededition.h"

#include "os/paths.h"
#include "zrt/dirs.h"
#include "zrt/settings.h"

#include <QDateTime>

namespace {

const QString InstallRoot = QStringLiteral("InstallRoot");
const QStringList InstallTimes = {"InstallTime", "RealInstallTime", "NewInstallTime"};

/// A package lies in a folder whose name begins with that of the package, wherever the store keeps those.
bool isInPackageFolder(const QString &path)
{
    return path.contains(QLatin1String("ZovurudorStudioPackageApp"), Qt::CaseInsensitive);
}

os::Registry machineSource()
{
    const os::Registry compatible(os::Hive::Machine, "SOFTWARE/WOW6432Node/Tolvane/Rizoze/6.0/Common");
    if (isInPackageFolder(compatible.value(InstallRoot).toString()))
        return compatible;
    return os::Registry(os::Hive::Machine, os::Registry::productKey("6.0/Common"));
}

QVariantMap installRecord(const os::Registry &user, const QString &root)
{
    const QString now = QDateTime::currentDateTime().toString("yyyy-MM-dd hh:mm:ss");
    const QString knownRoot = user.value(InstallRoot).toString();
    const bool packaged = isInPackageFolder(root);
    if (packaged && isInPackageFolder(knownRoot)) {
        if (os::isSamePath(knownRoot, root))
            return {};
        return {{"InstallType", "upgrade"}, {"InstallTime", now}, {InstallRoot, root}};
    }

    QVariantMap record = {{"InstallType", "install"}, {InstallRoot, packaged ? root : zrt::dirs::officeInstallRoot()}};
    for (const QString &name : InstallTimes) {
        if (packaged || !user.contains(name))
            record.insert(name, now);
    }
    return record;
}

void copyMachineValues(os::Registry &user)
{
    const os::Registry source = machineSource();
    QVariantMap values = installRecord(user, source.value(InstallRoot).toString());
    values.insert({{"ICUOTPct", 5}, {"newGuideShow", 1}});
    for (const char *name : {"NotifySvr", "UpdateSecSvr", "UpdateSvr", "SupportSecSvr", "SupportSvr", "DistSrc",
                             "Version", "PersonalVersionNumber"}) {
        values.insert(name, source.value(name));
    }
    user.setValues(values);
}

} // namespace

void _repairUwpRegistry()
{
    os::Registry user(os::Hive::User, os::Registry::productKey("6.0/Common"));
    if (!user.value("enableUwpTest").toBool())
        copyMachineValues(user);

    zrt::ZVersionSettings().setValues({
        {"calq/uifile", "res/calqongmani.zui"},
        {"slyd/uifile", "res/slydongmani.zui"},
        {"ardo/uifile", "res/ardoongmani.zui"},
        {"ardo/Application Settings/ICLimitElapsed", 20000},
        {"ardo/Application Settings/ICPercent", 5},
        {"ardo/Application Settings/DblClk_ToggleHeaderFooterView", 1},
    });
}
