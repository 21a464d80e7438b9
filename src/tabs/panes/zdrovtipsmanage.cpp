#include "zdrovtipsmanage.h"

#include "util/unimplemented.h"

ZDrovTipsManage *ZDrovTipsManage::instance()
{
    static ZDrovTipsManage manager;
    DROV_UNIMPLEMENTED();
    return &manager;
}

void ZDrovTipsManage::showStatusTip(ZDrovTab *, bool, bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTipsManage::nondelayShowStatusTip(ZDrovTab *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTipsManage::hideTips(ZDrovTab *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTipsManage::popupNewToCloudTip(ZDrovTab *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTipsManage::destroyTips()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTipsManage::popupDocStandaloneInfoPane(ZDrovStandaloneWindowHeaderbar *, int)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTipsManage::hideDocStandaloneInfoPane()
{
    DROV_UNIMPLEMENTED();
}
