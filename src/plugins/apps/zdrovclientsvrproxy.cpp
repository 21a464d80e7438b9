#include "zdrovclientsvrproxy.h"

#include "util/unimplemented.h"

ZDrovClientSvrProxy::ZDrovClientSvrProxy(QObject *parent)
    : QObject(parent)
{
    DROV_UNIMPLEMENTED();
}
