/*
 * Passes each question on to the zrt lookups when asked, so no answer is cached here.
 */
#include "zdomainmgr.h"

#include "zrt/product.h"
#include "zrt/zcmc.h"

QString ZDomainMgr::getDomainUrl(const QString &key) const
{
    return zrt::product::serverUrl(key);
}

QString ZDomainMgr::getAccountUrl() const
{
    return getDomainUrl("account");
}

bool ZDomainMgr::isIntranet() const
{
    return zrt::zcmc::support("IntranetVersion");
}
