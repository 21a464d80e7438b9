/*
 * Takes a default route as the sign of being connected.
 */
#include "znetworkstatemaintainer.h"

#include "os/network.h"

bool ZNetworkStateMaintainer::isConnectedToInternet()
{
    return os::hasDefaultRoute();
}
