#include "zlantrelcloudmgr.h"

#include "zcloudlantrelproxy.h"
#include "zrt/zcc.h"

#include <QCoreApplication>

ZLantrelCloudMgr::ZLantrelCloudMgr()
{
    qRegisterMetaType<ZLantrelConfigCenterInfo>();
    // The first reader may be a worker without an event loop, where no proxy would ever be made.
    if (const QCoreApplication *application = QCoreApplication::instance())
        moveToThread(application->thread());
}

ZLantrelCloudMgr *ZLantrelCloudMgr::instance()
{
    static ZLantrelCloudMgr manager;
    return &manager;
}

bool ZLantrelCloudMgr::requestProxy(const ZLantrelConfigCenterInfo &info)
{
    return info.isValid()
           && QMetaObject::invokeMethod(
               this, [this, info] { onInitLantrelCloudProxy(info); }, Qt::QueuedConnection);
}

bool ZLantrelCloudMgr::readBool(const ZLantrelConfigCenterInfo &info, bool defaultValue)
{
    return readValue(info, defaultValue).toBool();
}

QVariant ZLantrelCloudMgr::readValue(const ZLantrelConfigCenterInfo &info, const QVariant &defaultValue)
{
    if (!info.isValid())
        return defaultValue;
    requestProxy(info);
    const QVariant value = zrt::zcc::value(info.prefix + info.key, defaultValue);
    return value.isValid() ? value : defaultValue;
}

void ZLantrelCloudMgr::onInitLantrelCloudProxy(const ZLantrelConfigCenterInfo &info)
{
    const QString name = QStringLiteral("%1_%2").arg(info.project).arg(info.group);
    if (!info.isValid() || m_proxies.contains(name))
        return;
    auto *proxy = new ZCloudLantrelProxy(this);
    proxy->init(info.project, info.group, info.prefix);
    m_proxies.insert(name, proxy);
}
