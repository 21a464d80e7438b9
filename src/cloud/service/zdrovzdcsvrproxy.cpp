#include "zdrovzdcsvrproxy.h"

#include "cloud/service/zdrovcloudsvrproxy.h"
#include "util/unimplemented.h"

ZDrovZdcSvrProxy::ZDrovZdcSvrProxy(ZDrovCloudSvrProxy *cloud, QObject *parent)
    : QObject(parent)
    , m_cloud(cloud)
{
}

ZDrovZdcSvrProxy::~ZDrovZdcSvrProxy() = default;

bool ZDrovZdcSvrProxy::isAvailable() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovZdcSvrProxy::isLogined() const
{
    return m_cloud && m_cloud->isLogined();
}

QString ZDrovZdcSvrProxy::currentUserId() const
{
    DROV_UNIMPLEMENTED();
    return {};
}

QObject *ZDrovZdcSvrProxy::eventObject() const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

QString ZDrovZdcSvrProxy::asyncCall(const QString &, const QVariant &, QObject *, const QString &)
{
    DROV_UNIMPLEMENTED();
    return {};
}
