#pragma once

// What the suite knows of the machine's network.
class ZNetworkStateMaintainer
{
public:
    ZNetworkStateMaintainer() = delete;

    /// Whether the machine has a way out of its own networks; asks nobody outside.
    static bool isConnectedToInternet();
};
