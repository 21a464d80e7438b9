#pragma once

#include "zdrovdockpanelutility.h"

/// The state of ZDrovDockPanelUtility.
class ZDrovDockPanelUtilityPrivate
{
};
