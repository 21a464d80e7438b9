#pragma once

#include "zrt/product.h"

/// Whether cloud documents can be open in reading mode.
inline bool isCloudDocReadingModeEnabled()
{
    return zrt::product::getFuncSwitchState("ArdoCloudDocReadingMode", false);
}

/// Whether tabs show the repair of the cloud-service process.
inline bool isLumoRepairShown()
{
    return zrt::product::getFuncSwitchState("LumoProcessRepairOptimize", true);
}
