#pragma once

#include "zdrovcloseinfocol.h"
#include "zdrovmonitorstatushandler.h"

class ZDrovCloseHandler;

/// Owns the monitors that watch closes for hangs.
class ZDrovCloseHandlerMonitorManger
{
public:
    static ZDrovCloseHandlerMonitorManger *instance();

    ZDrovCloseInfoCol *getInfoCol() { return &m_infoCol; }
    ZDrovMonitorStatusHandler *getStatusHandler() { return &m_statusHandler; }

    /// Watches the handler's close of \a target, whose \a slot (the text of SLOT()) hears of the end.
    void monitor(ZDrovCloseHandler *handler, QObject *target, const QString &slot);
    bool isMonitoring(const QObject *target) const;
    void clearMonitors();

private:
    ZDrovCloseInfoCol m_infoCol;
    ZDrovMonitorStatusHandler m_statusHandler;
};
