#include "zsyncsettingsmanager.h"

#include "util/unimplemented.h"

ZSyncSettingsManager::~ZSyncSettingsManager() = default;

void ZSyncSettingsManager::onUserChanged()
{
    DROV_UNIMPLEMENTED();
}
