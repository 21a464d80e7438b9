#include "zcreatefilepanelmoduleutils.h"

#include "util/unimplemented.h"

ZCreateFilePanelModuleUtils::SetCreatePanelAiInfo ZCreateFilePanelModuleUtils::getSetCreatePanelAiInfo()
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}
