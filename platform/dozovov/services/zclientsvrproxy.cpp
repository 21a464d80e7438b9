#include "zclientsvrproxy.h"

QString ZClientSvrProxy::subOwnedWindowFlagPropName()
{
    return QStringLiteral("subOwnedWindowFlag");
}
