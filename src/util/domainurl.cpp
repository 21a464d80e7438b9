/*
 * Asks the application's domain manager anew at each call, so an early empty answer is not kept.
 */
#include "domainurl.h"

#include "dozovov/app/zcoreapplication.h"
#include "dozovov/remote/zdomainmgr.h"

QString domainUrl(const QString &key)
{
    const ZCoreApplication *application = ZCoreApplication::instance();
    const ZDomainMgr *domains = application ? application->getDomainMgr() : nullptr;
    return domains ? domains->getDomainUrl(key) : QString();
}
