#include "zdrovcopylinkmgr.h"

#include "util/unimplemented.h"

ZDrovCopyLinkMgr *ZDrovCopyLinkMgr::instance()
{
    static ZDrovCopyLinkMgr manager;
    return &manager;
}

void ZDrovCopyLinkMgr::copyLocalFileLink(QObject *, const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCopyLinkMgr::copyCloudFileLink(QObject *, const QString &, const QString &, const QString &)
{
    DROV_UNIMPLEMENTED();
}

bool isCopyLinkUnified()
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovCopyLinkMgr::requestCloudLinkThenOpen(const QString &)
{
    DROV_UNIMPLEMENTED();
    return false;
}
