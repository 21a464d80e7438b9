#pragma once

#include "zdrovexport.h"

#include "dozovov/account/zlumoipclogincache.h"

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

// The address that the deployment configures for the key; empty when there is none.
ZDROV_EXPORT QString domainUrlForKey(const QString &key);
