#pragma once

#include "zrt/zcmc.h"

namespace ZSecDocUtilsEx {

// Not 0 where a deployment lets documents be kept in its cloud only.
inline int GetForcedToCloudMode()
{
    return zrt::zcmc::intValue("SecDocForcedToCloud", "mode");
}

} // namespace ZSecDocUtilsEx
