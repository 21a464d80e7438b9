#include "zdrovclientprocessmanager.h"

#include "resourcemanagement/process/zdrovclientprocessproxy.h"
#include "resourcemanagement/resources/zdrovresourcemanager.h"
#include "util/unimplemented.h"

ZDrovClientProcessManager::ZDrovClientProcessManager(ZDrovResourceManager *parent)
    : QObject(parent)
{
}

ZDrovClientProcessProxy *ZDrovClientProcessManager::getClientProcessProxy(int pageType)
{
    ZDrovClientProcessProxy *&proxy = m_proxies[pageType];
    if (!proxy)
        proxy = new ZDrovClientProcessProxy(this, ZDrovPluginWidget::WidgetType(pageType));
    return proxy;
}

ZDrovClientProcessProxy *ZDrovClientProcessManager::current()
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

ZDrovClientProcessProxy *ZDrovClientProcessManager::findClientProcessProxyByDesc(int) const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

QList<ZDrovClientProcessProxy *> ZDrovClientProcessManager::getAllClientProcessProxys() const
{
    DROV_UNIMPLEMENTED();
    return {};
}

QString ZDrovClientProcessManager::getPipeToken() const
{
    DROV_UNIMPLEMENTED();
    return {};
}

QString ZDrovClientProcessManager::getPrestartedAppName() const
{
    DROV_UNIMPLEMENTED();
    return {};
}

qint64 ZDrovClientProcessManager::getPrestartedAppPid() const
{
    DROV_UNIMPLEMENTED();
    return 0;
}

ZDrovPluginWidget::WidgetType ZDrovClientProcessManager::getPrestartedAppType() const
{
    DROV_UNIMPLEMENTED();
    return {};
}

void ZDrovClientProcessManager::prestartClient(int)
{
    DROV_UNIMPLEMENTED();
}
