#include "zapplifeinfohelper.h"

#include "zdcinfocdetail.h"

void ZAppLifeInfoHelper::sendStart(const QString &appName, const ZDcFields &details)
{
    ZDcFields fields = details;
    if (ZDcInfoCDetail::getInfoCollectAppSEDW(fields, true, appName))
        dozovov::postEvent("app_start", fields);
}

void ZAppLifeInfoHelper::sendEnd(const QString &appName)
{
    ZDcFields fields;
    if (ZDcInfoCDetail::getInfoCollectAppSEDW(fields, false, appName))
        dozovov::postEvent("app_exit", fields);
}
