#pragma once

#include <QVariant>

// A connection to the cloud-service process.
class IZCloudChannel
{
public:
    virtual ~IZCloudChannel() = default;

    // Sends a named call and returns its id. With a receiver, the reply reaches its named slot on the main thread.
    virtual QString call(const QString &method, const QVariant &argument, QObject *receiver, const QString &slot) = 0;
};
