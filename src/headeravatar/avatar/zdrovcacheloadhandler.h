#pragma once

#include "dozovov/account/zlumoipclogincache.h"

#include <QObject>

/// Carries the login record that a worker read back to the header avatar on the main thread.
class ZDrovCacheLoadHandler : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    ZLumoIpcLoginCache record;

signals:
    void finished(const ZLumoIpcLoginCache &record);
};
