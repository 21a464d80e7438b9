#include "zdrovcloudfilesmgr.h"

#include "cloudopenlink.h"
#include "dozovov/core/zxloggerlite.h"

void ZDrovCloudFilesMgr::notifyOpenCloudFilesByCmdLine(const QStringList &links)
{
    ZxLoggerLite::writeInfo("ZDrovane::notifyOpenCloudFilesByCmdLine", links.join(';'));
    // Each call may run a dialog's loop, so a later link is read only once the earlier one is on its way.
    for (int i = 0; i < links.size(); ++i)
        downloadAndOpen(cloudOpenRequestFromLink(links[i], i == links.size() - 1, currentCloudOpenLinkSwitches()),
                        nullptr);
}

void ZDrovCloudFilesMgr::openListedCloudFile(const QString &fileId, const QString &fileName, const QString &appName,
                                             const QString &source, ZDrovMainWindow *window)
{
    QVariantMap request =
        cloudOpenRequestFromLink(cloudFileLink(fileId, fileName, appName), true, currentCloudOpenLinkSwitches());
    request.insert("csource", source);
    request.insert("fromStartPage", true);
    downloadAndOpen(request, window);
}
