/*
 * Reads from the SmartDispatch setting whether dispatching is enabled at all, and for which
 * components.
 */
#include "zsmartdispatchconfig.h"

#include "zrt/zcmc.h"

namespace {
constexpr char SwitchName[] = "SmartDispatch";
}

ZSmartDispatchConfig *ZSmartDispatchConfig::instance()
{
    static ZSmartDispatchConfig config;
    return &config;
}

bool ZSmartDispatchConfig::isSmartDispatchEnabled() const
{
    return zrt::zcmc::support(SwitchName);
}

bool ZSmartDispatchConfig::isComponentEnabled(Component component) const
{
    // Indexed by Component, so the order must follow that enum's values.
    static const char *const attributes[] = {"ardo", "calq", "slyd", "pdf", "ofd", "picture", "unzip"};
    bool found = false;
    // A component is off only when its attribute is found and false; one that is not found counts
    // as enabled.
    return zrt::zcmc::boolValue(SwitchName, attributes[component], &found) || !found;
}
