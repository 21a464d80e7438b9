#include "zdrovopenpreviewloadhelper.h"

#include "docpages/subpage/zdrovardosubpage.h"
#include "util/unimplemented.h"

ZDrovOpenPreviewLoadHelper::ZDrovOpenPreviewLoadHelper(QObject *parent)
    : QObject(parent)
{
    DROV_UNIMPLEMENTED();
}

ZDrovArdoSubPage *ZDrovOpenPreviewLoadHelper::subPage() const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

void ZDrovOpenPreviewLoadHelper::setSubPage(ZDrovArdoSubPage *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovOpenPreviewLoadHelper::append(ZDrovArdoSubPage *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovOpenPreviewLoadHelper::reload()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovOpenPreviewLoadHelper::clear()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovOpenPreviewLoadHelper::loadNext()
{
    DROV_UNIMPLEMENTED();
}
