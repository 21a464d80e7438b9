#include "zx64upgrademanager.h"

#include "util/unimplemented.h"

ZX64UpgradeManager::ZX64UpgradeManager(QObject *parent)
    : QObject(parent)
{
    DROV_UNIMPLEMENTED();
}

void ZX64UpgradeManager::popup()
{
    DROV_UNIMPLEMENTED();
}
