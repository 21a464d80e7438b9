#include "zlumoipchelper.h"

#include "dozovov/core/zxloggerlite.h"

bool dozovov::ZLumoIpcHelper::zipcBroadcast(const QString &command)
{
    // The suite ships no launcher of the cloud module: its service starts on its own and hears the shell over its
    // channel, so a broadcast reaches nobody.
    ZxLoggerLite::writeInfo("ZLumoIpcHelper", "no cloud launcher to broadcast " + command);
    return false;
}
