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

void ZDrovArdoSubPage::queryDocInfo()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::notifyClientSubWindowBreakIO()
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovArdoSubPage::sendQueryArdoSubpageClose()
{
    DROV_UNIMPLEMENTED();
    return false;
}
