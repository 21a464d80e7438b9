#include "exceptionuiswitch.h"

#include "dozovov/remote/zlantrel.h"
#include "util/settings/zdrovsettings.h"
#include "zrt/zcmc.h"

namespace {

constexpr char SwitchName[] = "EnableNewExceptionUI";
constexpr qint64 ConfigGroup = 83836;

QJsonValue configuredValue()
{
    return ZLantrel::groupConfig(ConfigGroup).value(SwitchName);
}

bool remoteSwitch()
{
    ZLantrel *remote = ZLantrel::getInstance();
    if (!remote)
        return false;
    bool initialised = false;
    bool succeeded = false;
    remote->checkProjectInited(ZLantrel::DefaultProject, initialised, succeeded);
    if (initialised && succeeded)
        return configuredValue().toBool();

    static bool announced = false;
    static bool subscribed = false;
    if (!std::exchange(subscribed, true)) {
        remote->subscribeProjectInit(ZLantrel::DefaultProject, nullptr, [](int, bool ok) {
            subscribed = false;
            if (ok)
                announced = configuredValue().toBool(announced);
        });
    }
    return announced;
}

} // namespace

bool isNewExceptionUiEnabled()
{
    if (!zrt::zcmc::support(SwitchName))
        return false;
    const bool enabled = remoteSwitch();
    // The document processes and the choice of the failure page read it there.
    ZDrovCommonSettings().setValue(SwitchName, int(enabled));
    return enabled;
}
