#include "zintranetinfocollector.h"

#include "zdcinfocdetail.h"

ZIntranetInfoCollector *ZIntranetInfoCollector::getInstance()
{
    static ZIntranetInfoCollector collector;
    return &collector;
}

void ZIntranetInfoCollector::postDcEvent(const QString &name, const ZDcFields &fields)
{
    dozovov::postEvent("intranet." + name, fields);
}

void ZIntranetInfoCollector::sendCommonInfo(const QString &name, const ZDcFields &fields)
{
    ZDcFields all = {{"version", ZDcInfoCDetail::getVersion()},
                     {"distribution", ZDcInfoCDetail::getMC()},
                     {"guid", ZDcInfoCDetail::getGuid()}};
    all.insert(fields);
    postDcEvent(name, all);
}
