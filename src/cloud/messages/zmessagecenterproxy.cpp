#include "zmessagecenterproxy.h"

#include "util/unimplemented.h"

ZMessagecenterProxy *ZMessagecenterProxy::instance()
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}
