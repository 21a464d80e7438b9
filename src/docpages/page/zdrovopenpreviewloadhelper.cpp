#include "zdrovopenpreviewloadhelper.h"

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

void ZDrovOpenPreviewLoadHelper::setSubPage(ZDrovSubPage *)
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
