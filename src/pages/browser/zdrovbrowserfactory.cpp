#include "zdrovbrowserfactory.h"

#include <QMutex>
#include <QMutexLocker>

namespace {

// The module's factory is set and read on the main thread; widgets come and go while another thread may peek.
struct Registry
{
    QPointer<QObject> factory;
    QList<ZDrovBrowserWidgetBase *> instances;
    QMutex mutex;
};

Registry &registry()
{
    static Registry instance;
    return instance;
}

bool isAppBound(ZDrovBrowserType::BrowserType type)
{
    return type == ZDrovBrowserType::App || type == ZDrovBrowserType::AppPopup;
}

} // namespace

void ZDrovBrowserFactory::registerFactory(QObject *factory)
{
    registry().factory = factory;
}

void ZDrovBrowserFactory::unregisterFactory()
{
    registry().factory = nullptr;
}

QObject *ZDrovBrowserFactory::factory()
{
    return registry().factory;
}

void ZDrovBrowserFactory::addInstance(ZDrovBrowserWidgetBase *widget)
{
    QMutexLocker lock(&registry().mutex);
    registry().instances.append(widget);
}

void ZDrovBrowserFactory::removeInstance(ZDrovBrowserWidgetBase *widget)
{
    QMutexLocker lock(&registry().mutex);
    registry().instances.removeOne(widget);
}

ZDrovBrowserWidgetBase *ZDrovBrowserFactory::peekInstance(ZDrovBrowserType::BrowserType type, const QString &appId)
{
    QMutexLocker lock(&registry().mutex);
    for (ZDrovBrowserWidgetBase *widget : qAsConst(registry().instances)) {
        if (widget->browserType() != type)
            continue;
        if (isAppBound(type) && widget->appId().compare(appId, Qt::CaseInsensitive) != 0)
            continue;
        if (widget->isReusable())
            return widget;
    }
    return nullptr;
}

QList<ZDrovBrowserWidgetBase *> ZDrovBrowserFactory::instances()
{
    QMutexLocker lock(&registry().mutex);
    return registry().instances;
}
