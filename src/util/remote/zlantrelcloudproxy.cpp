#include "zlantrelcloudproxy.h"

#include "zrt/zcc.h"

QVariant ZLantrelCloudProxy::read(const QString &item, const QVariant &defaultValue, bool useCache)
{
    if (prefix().isEmpty())
        return defaultValue;

    const QString key = prefix() + item;
    if (useCache) {
        const QReadLocker locker(&m_lock);
        if (const auto cached = m_cache.constFind(key); cached != m_cache.cend())
            return *cached;
    }
    const QVariant stored = zrt::zcc::value(key, defaultValue);
    const QVariant first = keepFirst(key, stored);
    return useCache ? first : stored;
}

bool ZLantrelCloudProxy::readBool(const QString &item, bool defaultValue, bool useCache)
{
    return read(item, defaultValue, useCache).toBool();
}

void ZLantrelCloudProxy::onPublished(const QVariantMap &items)
{
    for (auto item = items.begin(); item != items.end(); ++item)
        keepFirst(prefix() + item.key(), *item);
}

QVariant ZLantrelCloudProxy::keepFirst(const QString &key, const QVariant &value)
{
    const QWriteLocker locker(&m_lock);
    if (!m_cache.contains(key))
        m_cache.insert(key, value);
    return m_cache.value(key);
}
