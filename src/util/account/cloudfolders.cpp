#include "cloudfolders.h"

#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "diagnostics/trace/zallogclient.h"
#include "dozovov/stats/zdcinfoc.h"
#include "os/paths.h"

#include <QFileInfo>

#include <algorithm>

ZDrovCloudSvrProxy *currentCloudService()
{
    return drovApp ? drovApp->cloudService() : nullptr;
}

ZLumoIpcLoginCache currentCloudLogin()
{
    ZLumoIpcLoginCache login;
    if (const ZDrovCloudSvrProxy *service = currentCloudService())
        service->getUserLoginInfo(&login);
    return login;
}

bool ZSyncFolderChecker::isInCloudSyncFolder(const QString &path) const
{
    if (path.isEmpty())
        return false;
    const ZLumoIpcLoginCache login = currentCloudLogin();
    const auto holdsPath = [&](const QString &folder) { return os::isInsideFolder(path, folder); };
    return login.isLogined && std::any_of(login.cloudFolders.begin(), login.cloudFolders.end(), holdsPath);
}

const ZSyncFolderChecker &syncFolderCheckerInstance()
{
    static const ZSyncFolderChecker checker;
    return checker;
}

void reportCloudDriveOpenFile(const QString &path)
{
    if (path.isEmpty())
        return;
    const ZLumoIpcLoginCache login = currentCloudLogin();
    const bool personal = login.isLogined && os::isInsideFolder(path, login.syncFileRootPath);
    dozovov::postEvent(
        "cloud_drive_openfile",
        {{"format", QFileInfo(path).suffix()}, {"source", personal ? "personal" : "team"}, {"filetype", "local"}});
}

QString domainUrlForKey(const QString &key)
{
    return key.isEmpty() ? QString() : domainUrl(key);
}
