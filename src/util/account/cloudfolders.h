#pragma once

#include "zdrovexport.h"

#include "dozovov/account/zlumoipclogincache.h"

#include <functional>

class QObject;
class ZDrovCloudSvrProxy;

// The application's cloud-service proxy; null without one or without an application.
ZDrovCloudSvrProxy *currentCloudService();
// The login that it reports; an empty record without it.
ZLumoIpcLoginCache currentCloudLogin();

class ZSyncFolderChecker
{
public:
    // Whether the path lies in one of the logged-in user's cloud folders.
    bool isInCloudSyncFolder(const QString &path) const;
};

const ZSyncFolderChecker &syncFolderCheckerInstance();

// Posts the statistics event for a file that was opened from the cloud drive.
void reportCloudDriveOpenFile(const QString &path);

// The address of one of the suite's servers, such as "account", as the application's domain manager gives it: empty
// without an application, and for an address on this machine that the user's running cloud service does not hold now.
QString domainUrl(const QString &key);
// The same for a key that may be empty, which has none.
ZDROV_EXPORT QString domainUrlForKey(const QString &key);
// Runs \a then with domainUrlForKey's address once it can tell: at once when there is an address or no cloud service
// to wait for; otherwise from the event loop, while \a context lives, once the service that is connecting or coming up
// has done so, with its address, or has failed to, with none. A lasting login's service that does not run is started
// for it, as for a cloud file.
ZDROV_EXPORT void whenDomainUrlForKey(const QString &key, QObject *context,
                                      std::function<void(const QString &address)> then);
