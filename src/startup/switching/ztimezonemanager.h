#pragma once

#include <QObject>

namespace ztimezone {

/// Notices that the system's time zone has changed.
class ZTimeZoneManager : public QObject
{
    Q_OBJECT

public:
    explicit ZTimeZoneManager(QObject *parent = nullptr);

    void updateTimeZone();
};

} // namespace ztimezone
