#pragma once

#include <QObject>

namespace zmultinetwork {

/// Switches between the public and the private network.
class ZNetworkSwitchManager : public QObject
{
    Q_OBJECT

public:
    /// May be null.
    static ZNetworkSwitchManager *instance();

    void setActionNetworkSwitchProperty();
};

} // namespace zmultinetwork
