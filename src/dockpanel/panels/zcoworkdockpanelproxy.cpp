#include "zcoworkdockpanelproxy.h"

#include "util/unimplemented.h"

ZCoworkDockPanelProxy *ZCoworkDockPanelProxy::instance()
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

bool ZCoworkDockPanelProxy::isConfigEnabled() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZCoworkDockPanelProxy::isCoworkInComponentMode()
{
    DROV_UNIMPLEMENTED();
    return true;
}

void ZCoworkDockPanelProxy::switchActivePanel(bool)
{
    DROV_UNIMPLEMENTED();
}
