#include "zmessagecenterproxy.h"

#include "util/unimplemented.h"

ZMessagecenterProxy *ZMessagecenterProxy::instance()
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

bool ZMessagecenterProxy::hasUnshownMsg() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZMessagecenterProxy::isMsgIconPointEnable() const
{
    DROV_UNIMPLEMENTED();
    return false;
}
