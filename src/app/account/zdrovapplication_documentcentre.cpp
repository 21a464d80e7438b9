#include "app/zdrovapplication_p.h"

#include "cloud/service/zdrovzdcsvrproxy.h"
#include "dozovov/core/edition.h"

IZdcSvrProxy *ZDrovApplication::zdcService() const
{
    if (!dozovov::isSupported(dozovov::FeatureV7Cloud))
        return nullptr;
    if (!d->zdcProxy)
        d->zdcProxy = new ZDrovZdcSvrProxy(cloudService(), const_cast<ZDrovApplication *>(this));
    return d->zdcProxy;
}
