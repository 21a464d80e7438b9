#include "zdrovcrossterminalpanelproxy.h"

#include "util/unimplemented.h"

ZDrovCrossTerminalPanelProxy *ZDrovCrossTerminalPanelProxy::instance()
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

bool ZDrovCrossTerminalPanelProxy::isCrossTerminalAvailable() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovCrossTerminalPanelProxy::isOpenTabManagerPanelEnabled() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovCrossTerminalPanelProxy::isDelayLoadWorkareaManager() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovCrossTerminalPanelProxy::hideCrossTerminalPanel()
{
    DROV_UNIMPLEMENTED();
}
