/*
 * Answers questions about the cloud drive and server addresses by asking the application's
 * cloud-service proxy and domain manager anew at each call, so no login or address is kept here.
 * The folder check and the open-file event each work on one login record that currentCloudLogin
 * fills, and each address comes through domainUrl. Only whenDomainUrlForKey may put its answer
 * off.
 */
#include "cloudfolders.h"

#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dozovov/app/zcoreapplication.h"
#include "dozovov/remote/zdomainmgr.h"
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
    // The login flag is tested first, so folders still listed in a record that is not logged in do
    // not count.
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
    // Without a login, or outside syncFileRootPath, the file is reported as "team".
    const bool personal = login.isLogined && os::isInsideFolder(path, login.syncFileRootPath);
    dozovov::postEvent(
        "cloud_drive_openfile",
        {{"format", QFileInfo(path).suffix()}, {"source", personal ? "personal" : "team"}, {"filetype", "local"}});
}

QString domainUrl(const QString &key)
{
    const ZDomainMgr *domains = zcoreApp ? zcoreApp->getDomainMgr() : nullptr;
    return domains ? domains->getDomainUrl(key) : QString();
}

QString domainUrlForKey(const QString &key)
{
    return key.isEmpty() ? QString() : domainUrl(key);
}

void whenDomainUrlForKey(const QString &key, QObject *context, std::function<void(const QString &address)> then)
{
    ZDrovCloudSvrProxy *service = currentCloudService();
    const QString address = domainUrlForKey(key);
    // Here the callback runs inside this call, so the caller must be ready for it before the call
    // returns.
    if (!service || !address.isEmpty()) {
        then(address);
        return;
    }
    // An address on this machine is given only once the running service has said that it holds it.
    if (!service->checkLumoRunning())
        service->checkLumoAutoLogin();
    // The key is captured by value, because the caller's string may be gone by then.
    service->whenLumoReady(context, [key, then = std::move(then)](bool) { then(domainUrlForKey(key)); });
}
