#pragma once

#include "dozovov/recent/recordinfo.h"

#include <QVariantMap>

/// The recent records of the document centre, as last fetched.
class ZDrovCloudFileProxy
{
public:
    static ZDrovCloudFileProxy *instance();

    void init();
    void getRecentRecordList();
    RecordInfoList recentRecords() const;
    RecordInfoList localRecords() const;
    void addRecentRecord(const QVariantMap &record);
    void removeRecentRecord(const QString &key);
};
