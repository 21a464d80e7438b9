#include "zdrovcloudfilesmgr.h"

#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"

void ZDrovCloudFilesMgr::notifyAiCanvasSessionHostStarted()
{
    if (!drovApp)
        return;
    // A shell-less process hosts the presentation's canvas only when it is the presentation application.
    if (drovApp->isDrovShelllessMode() && drovApp->applicationName().compare("slyd", Qt::CaseInsensitive) != 0)
        return;
    if (ZDrovCloudSvrProxy *cloud = drovApp->cloudService())
        cloud->lumoIpcCall("updateSlydAiCanvasStatus", {{"slydAiCanvasSessionReset", "true"}});
}
