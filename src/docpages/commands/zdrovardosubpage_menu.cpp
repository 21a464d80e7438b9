#include "docpages/subpage/zdrovardosubpage.h"

#include "util/unimplemented.h"

bool ZDrovArdoSubPage::checkIsSupportRename2021()
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovArdoSubPage::checkSharePanelExportAction(const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::showSaveDlgBySendMyDevice(const TextMap &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::doAttachContextMenuActions(ZDrovMenu *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::addCopyLinkAction(ZDrovMenu *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::addRenameAction2021(ZDrovMenu *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::addShareFileAction(ZDrovMenu *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::addShareSendAction(ZDrovMenu *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::closeExportPDFPage()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::sendShareSubMenuShowInfo()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::showSendMyDevicePanel()
{
    DROV_UNIMPLEMENTED();
}
