#pragma once

#include "zdrovpanel.h"

/// Receives the dock events that it registered for with a window's dock-panel utility.
class IDrovDockPanelEventHandler
{
public:
    virtual ~IDrovDockPanelEventHandler() = default;
    virtual void handleEvent(ZDrovPanel::DockEvent event, const ZDrovPanel::BaseEventData *data) = 0;
};
