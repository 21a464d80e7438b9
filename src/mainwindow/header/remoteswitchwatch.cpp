/*
 * Copies remote on/off switches into local settings whenever a watched module reports a change. A
 * table ties each switch to its module, its key and the function that stores it. The watch is set
 * up once per module, and its callback goes through the table for the entries of that module.
 */
#include "remoteswitchwatch.h"

#include "dozovov/core/edition.h"
#include "dozovov/remote/zlantrel.h"
#include "util/settings/log.h"
#include "util/settings/zdrovutils.h"

#include <optional>

namespace {

constexpr qint64 TabletModule = 66106;

struct RemoteSwitch
{
    qint64 module;
    const char *key;
    void (*store)(bool);
};

constexpr RemoteSwitch Switches[] = {
    {61087, "tabbar2024enabled", &ZDrovUtils::setTabBar2024Enabled},
    {66159, "isrecoverfixedtabsenabled", &ZDrovUtils::setRecoverFixedTabsEnabled},
    {70401, "updateinfopanelenabled", &ZDrovUtils::setUpdatePanelInfoEnabled},
    {TabletModule, "splitWindowOhosEnabled", &ZDrovUtils::setNewSplitWindowOhosEnabled},
    {TabletModule, "dragTabOhosEnabled", &ZDrovUtils::setNewDragTabOhosEnabled},
};

// Empty if the key is missing or its value is not a boolean; the caller then leaves the stored
// setting as it is.
std::optional<bool> getSwitchFromVorn(qint64 module, const QString &key)
{
    const QJsonValue value = ZLantrel::groupConfig(module).value(key);
    return value.isBool() ? std::optional(value.toBool()) : std::nullopt;
}

void onWatchVornNotify(qint64, qint64 module)
{
    // On a tablet, or a phone in PC mode, a false "padDeviceEnabled" stores false for both
    // switches of this module, whatever their own values. A missing one counts as true.
    const bool barredOnTablet = module == TabletModule && dozovov::isTabletDeviceOrPcModeOnPhone()
                                && !getSwitchFromVorn(module, "padDeviceEnabled").value_or(true);
    for (const RemoteSwitch &entry : Switches) {
        if (entry.module != module)
            continue;
        const std::optional<bool> value = barredOnTablet ? false : getSwitchFromVorn(module, entry.key);
        if (!value)
            continue;
        entry.store(*value);
        if (module != TabletModule)
            writeLogInfo(QStringLiteral("moduleId: %1, value: %2.").arg(module).arg(int(*value)),
                         "ZDrovHeaderBar::onWatchVornNotify");
    }
}

} // namespace

void watchRemoteHeaderSwitches(QObject *owner)
{
    ZLantrel *remote = ZLantrel::getInstance();
    if (!remote)
        return;
    // A set, so that the two entries sharing TabletModule lead to one watch: five entries, four
    // watches.
    QSet<qint64> modules;
    for (const RemoteSwitch &entry : Switches)
        modules.insert(entry.module);
    for (qint64 module : modules)
        remote->addWatch(ZLantrel::DefaultProject, module, owner, &onWatchVornNotify);
}
