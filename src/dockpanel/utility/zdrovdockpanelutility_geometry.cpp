#include "zdrovdockpanelutility_p.h"

#include "util/unimplemented.h"

void ZDrovDockPanelUtility::saveDockContainerStates()
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovDockPanelUtility::visibilityAdjustingSizeFlag() const
{
    DROV_UNIMPLEMENTED();
    return false;
}
