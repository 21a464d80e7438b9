#include "zardocloudwidgetsproxy.h"

// The module's entry: its proxy for the name "Default", which it keeps for the rest of the process.
extern "C" Q_DECL_EXPORT ZArdoCloudWidgetsProxyBase *CreateArdoCloudWidgetsProxy(const QString &name)
{
    if (name != QLatin1String("Default"))
        return nullptr;
    static ZArdoCloudWidgetsProxy proxy;
    return &proxy;
}
