#include "zdrovappmarketpanelproxy.h"

#include "util/unimplemented.h"

ZDrovAppMarketPanelProxy *ZDrovAppMarketPanelProxy::instance()
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

bool ZDrovAppMarketPanelProxy::isInited() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovAppMarketPanelProxy::isAppMarketAvailable() const
{
    DROV_UNIMPLEMENTED();
    return false;
}
