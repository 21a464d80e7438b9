/*
 * Finds the registry of account tasks through the running application and posts events with
 * positional fields.
 */
#include "accounthelpers.h"

#include "dozovov/account/zaccountsdkproxy.h"
#include "dozovov/app/zcoreapplication.h"
#include "dozovov/stats/zdcinfoc.h"

// The result is null before the application object exists as well, so callers have to test it each
// time.
zacctoutsdk::ITaskRegistry *accountActionSource()
{
    zacctoutsdk::IAccountService *service = zcoreApp ? zcoreApp->getAccountSDK()->getAccountService() : nullptr;
    return service ? service->taskRegistry() : nullptr;
}

void postStringStatistics(const QString &first, const QString &second, const QString &eventName, const QString &third)
{
    ZDcFields fields = {{"string1", first}, {"string2", second}};
    if (!third.isEmpty())
        fields.insert("string3", third);
    dozovov::postEvent(eventName, fields);
}
