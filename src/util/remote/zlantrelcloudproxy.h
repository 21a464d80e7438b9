#pragma once

#include "zcloudlantrelproxy.h"

#include <QReadWriteLock>

// A publishing proxy that also answers reads, from any thread. It keeps the first value that it sees for each item
// for the life of the process, so an answer never changes during a run.
class ZLantrelCloudProxy : public ZCloudLantrelProxy
{
    Q_OBJECT

public:
    using ZCloudLantrelProxy::ZCloudLantrelProxy;

    // Without useCache the answer is what the configuration centre holds now.
    QVariant read(const QString &item, const QVariant &defaultValue, bool useCache);
    bool readBool(const QString &item, bool defaultValue, bool useCache);

private:
    void onPublished(const QVariantMap &items) override;
    QVariant keepFirst(const QString &key, const QVariant &value);

    QReadWriteLock m_lock;
    QVariantMap m_cache;
};
