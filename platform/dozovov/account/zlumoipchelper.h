#pragma once

#include <QString>

namespace dozovov {

// The ways to the cloud module that go around the cloud-service process.
class ZLumoIpcHelper
{
public:
    // Hands a command line such as "/ardocloudlaunch /broadcast /start_from=ardooffice" to the cloud module's
    // launcher, which broadcasts it to the module's processes. False when there is no launcher to take it.
    static bool zipcBroadcast(const QString &command);
};

} // namespace dozovov
