/*
 * Creates the collaboration manager on first use, as this object's child, and returns the same one
 * afterwards.
 */
#include "zdrovcloudfilesmgr.h"

#include "cloud/collab/zdrovcollarationmgr.h"

ZDrovCloudFilesMgr::ZDrovCloudFilesMgr(QObject *parent)
    : QObject(parent)
{
}

ZDrovCollarationMgr *ZDrovCloudFilesMgr::collarationMgr()
{
    if (!m_collarationMgr)
        m_collarationMgr = new ZDrovCollarationMgr(this);
    return m_collarationMgr;
}
