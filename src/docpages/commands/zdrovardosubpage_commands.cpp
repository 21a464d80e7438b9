#include "docpages/subpage/zdrovardosubpage.h"

#include "util/unimplemented.h"

void ZDrovArdoSubPage::docSave()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::docSaveAs()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::docShowProperty()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::docShareLink(const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::docUploadToCloud()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::docCloudRefresh()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::docCloudReset()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::docCloudUploadRightNow()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::docShowCloudFileHistroy()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::notifyClientSubWindowBreakIO()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::docEncryption()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::docTransfer(const QString &)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovArdoSubPage::docMethodCall(const QString &, const TextMap &, bool)
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovArdoSubPage::triggerCmd(const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::transmitComponentSwitchTab()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::transmitPluginActionEx()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::zlumodlgCall(const QString &, const TextMap &, const std::function<void(const TextMap &)> &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::insertPictureToDocument(int, const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::notifyDocOutWard()
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovArdoSubPage::notifyDrovDockMessage(const QString &)
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovArdoSubPage::notifyDocCloseInfo()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::notifyOnlineFileAction()
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovArdoSubPage::notifyStartPage(const QString &)
{
    DROV_UNIMPLEMENTED();
    return false;
}
