#include "zdrovresourcemanager.h"

#include "resourcemanagement/process/zdrovclientprocessmanager.h"
#include "util/unimplemented.h"

ZDrovResourceManager::ZDrovResourceManager(QObject *parent)
    : QObject(parent)
    , m_clientProcessMgr(new ZDrovClientProcessManager(this))
{
}

IZBootAccelerator *ZDrovResourceManager::bootAccelerator() const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

ZThreadTaskPoster *ZDrovResourceManager::taskPoster()
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}
