#include "zdrovresourcemanager.h"

#include "util/unimplemented.h"

ZDrovResourceManager::ZDrovResourceManager(QObject *parent)
    : QObject(parent)
{
    DROV_UNIMPLEMENTED();
}

ZDrovClientProcessManager *ZDrovResourceManager::clientProcessMgr() const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}
