#include "docpages/subpage/zdrovardosubpage.h"

#include "util/unimplemented.h"

void ZDrovArdoSubPage::on_action_activeTabPage()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::on_action_docSave()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::on_action_docSaveAs()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::on_action_docSaveToCloud()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::on_action_docShare()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::on_action_docViewAndEdit()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::on_action_docSendFile()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::on_action_docSendDevice()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::on_action_docTransfer()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::on_action_docOpenLocation()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::on_action_docOpenCloudDiskLocation()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::on_action_docProperties()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::on_action_docRename2021()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::on_action_history_version()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::on_action_local_file_history_version()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::on_action_copyLink()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::openVirtualCloudDisk()
{
    DROV_UNIMPLEMENTED();
}
