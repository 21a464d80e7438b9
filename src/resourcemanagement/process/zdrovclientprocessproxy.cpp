#include "zdrovclientprocessproxy.h"

#include "util/unimplemented.h"

ZDrovClientProcessProxy::ZDrovClientProcessProxy(QObject *parent)
    : QObject(parent)
{
    DROV_UNIMPLEMENTED();
}

int ZDrovClientProcessProxy::pageType() const
{
    DROV_UNIMPLEMENTED();
    return -1;
}

bool ZDrovClientProcessProxy::isValid() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

int ZDrovClientProcessProxy::clientPid() const
{
    DROV_UNIMPLEMENTED();
    return -1;
}

int ZDrovClientProcessProxy::desc() const
{
    DROV_UNIMPLEMENTED();
    return 0;
}
