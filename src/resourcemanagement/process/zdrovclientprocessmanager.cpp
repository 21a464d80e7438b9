#include "zdrovclientprocessmanager.h"

#include "util/unimplemented.h"

ZDrovClientProcessManager::ZDrovClientProcessManager(QObject *parent)
    : QObject(parent)
{
    DROV_UNIMPLEMENTED();
}

ZDrovClientProcessProxy *ZDrovClientProcessManager::getClientProcessProxy(int)
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

QList<ZDrovClientProcessProxy *> ZDrovClientProcessManager::getAllClientProcessProxys() const
{
    DROV_UNIMPLEMENTED();
    return {};
}
