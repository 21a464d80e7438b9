#include "zdrovcloudfilesmgr.h"

#include "util/unimplemented.h"

ZDrovCloudFilesMgr::ZDrovCloudFilesMgr(QObject *parent)
    : QObject(parent)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudFilesMgr::notifyOpenCloudFilesByCmdLine(const QStringList &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudFilesMgr::downloadAndOpen(const QVariantMap &, ZDrovMainWindow *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudFilesMgr::downloadAndOpen3rdCloud(const QVariantMap &, ZDrovMainWindow *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudFilesMgr::collaborationNotify(const QVariantMap &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudFilesMgr::notifyAiCanvasSessionHostStarted()
{
    DROV_UNIMPLEMENTED();
}
