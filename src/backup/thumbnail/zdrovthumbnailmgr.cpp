#include "zdrovthumbnailmgr.h"

#include "util/unimplemented.h"

ZDrovThumbnailMgr::ZDrovThumbnailMgr(QObject *parent)
    : QObject(parent)
{
    DROV_UNIMPLEMENTED();
}
