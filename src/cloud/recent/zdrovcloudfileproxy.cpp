#include "zdrovcloudfileproxy.h"

#include "util/unimplemented.h"

ZDrovCloudFileProxy *ZDrovCloudFileProxy::instance()
{
    static ZDrovCloudFileProxy cache;
    return &cache;
}

void ZDrovCloudFileProxy::init()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudFileProxy::getRecentRecordList()
{
    DROV_UNIMPLEMENTED();
}

RecordInfoList ZDrovCloudFileProxy::recentRecords() const
{
    DROV_UNIMPLEMENTED();
    return {};
}

RecordInfoList ZDrovCloudFileProxy::localRecords() const
{
    DROV_UNIMPLEMENTED();
    return {};
}

void ZDrovCloudFileProxy::addRecentRecord(const QVariantMap &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudFileProxy::removeRecentRecord(const QString &)
{
    DROV_UNIMPLEMENTED();
}
