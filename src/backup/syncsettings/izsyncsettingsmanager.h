#pragma once

#include "backup/syncsettings/isyncvirtualdestruct.h"

// The settings manager's interface in the store's family of interfaces; it has no operation of its own, and
// ZSyncSettingsManager does not derive from it.
class ZDROV_EXPORT IZSyncSettingsManager : public ISyncVirtualDestruct
{
};
