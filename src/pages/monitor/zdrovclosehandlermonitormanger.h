#pragma once

#include "zdrovcloseinfocol.h"

/// Owns the monitors that watch closes for hangs.
class ZDrovCloseHandlerMonitorManger
{
public:
    static ZDrovCloseHandlerMonitorManger *instance();

    ZDrovCloseInfoCol *getInfoCol() { return &m_infoCol; }
    void clearMonitors();

private:
    ZDrovCloseInfoCol m_infoCol;
};
