#include "znetworkswitchmanager.h"

#include "util/unimplemented.h"

namespace zmultinetwork {

ZNetworkSwitchManager *ZNetworkSwitchManager::instance()
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

void ZNetworkSwitchManager::setActionNetworkSwitchProperty()
{
    DROV_UNIMPLEMENTED();
}

} // namespace zmultinetwork
