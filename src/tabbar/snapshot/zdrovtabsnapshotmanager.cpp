#include "zdrovtabsnapshotmanager.h"

#include "util/unimplemented.h"

ZDrovTabSnapshotManager *ZDrovTabSnapshotManager::instance()
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

QString ZDrovTabSnapshotManager::snapshotIdOf(const ZDrovTab *)
{
    DROV_UNIMPLEMENTED();
    return {};
}

void ZDrovTabSnapshotManager::addSnapshot(ZDrovTab *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabSnapshotManager::updateSnapshot(ZDrovTab *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabSnapshotManager::removeSnapshot(ZDrovTab *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabSnapshotManager::selectSnapshots(const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabSnapshotManager::sortSelectedSnapshots(
    const std::function<bool(const QString &firstId, const QString &secondId)> &)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovTabSnapshotManager::isReady() const
{
    DROV_UNIMPLEMENTED();
    return false;
}
