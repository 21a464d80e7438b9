#pragma once

#include "zdcinfoc.h"

// The statistics meant for a customer's own servers. They are recorded with the others, under the prefix "intranet.".
class ZIntranetInfoCollector
{
public:
    static ZIntranetInfoCollector *getInstance();

    void postDcEvent(const QString &name, const ZDcFields &fields);
    // The same, with the installation's version, distribution and id added.
    void sendCommonInfo(const QString &name, const ZDcFields &fields);
};
