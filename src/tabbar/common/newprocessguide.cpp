/*
 * Combines a feature switch, the first-install state and two stored flags; a flag absent from the
 * settings counts as not shown.
 */
#include "newprocessguide.h"

#include "startup/core/zdrovstartup.h"
#include "zrt/settings.h"
#include "zrt/zcmc.h"

bool isNewProcessGuideEnabled()
{
    if (!zrt::zcmc::support("NewProcessGuide") || !ZDrovStartup::isFirstInstall())
        return false;
    const zrt::ZCommonSettings settings;
    return !settings.value("newwhatsnewAutoShown", false).toBool()
           && !settings.value("tasteNewPageShown", false).toBool();
}
