#include "zcreatefilepanelmoduleutils.h"

#include "util/unimplemented.h"

ZCreateFilePanelModuleUtils::SetCreatePanelAiInfo ZCreateFilePanelModuleUtils::getSetCreatePanelAiInfo()
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

ZCreateFilePanelModuleUtils::CreateFilePanel ZCreateFilePanelModuleUtils::getCreateFilePanel()
{
    DROV_UNIMPLEMENTED();
    return {};
}

ZCreateFilePanelModuleUtils::CreateNewMenuWidget ZCreateFilePanelModuleUtils::getCreateNewMenuWidget()
{
    DROV_UNIMPLEMENTED();
    return {};
}

ZCreateFilePanelModuleUtils::PrepareCreatePanelWithAI ZCreateFilePanelModuleUtils::getPrepareCreatePanelWithAI()
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

ZCreateFilePanelModuleUtils::CreateAndOpenOnlineDocsByAppName
ZCreateFilePanelModuleUtils::getCreateAndOpenOnlineDocsByAppName()
{
    DROV_UNIMPLEMENTED();
    return {};
}
