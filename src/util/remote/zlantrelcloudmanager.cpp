#include "zlantrelcloudmanager.h"

#include "zlantrelcloudproxy.h"

#include <QCoreApplication>

ZLantrelCloudManager::ZLantrelCloudManager() = default;
ZLantrelCloudManager::~ZLantrelCloudManager() = default;

ZLantrelCloudManager *ZLantrelCloudManager::instance()
{
    static ZLantrelCloudManager manager;
    return &manager;
}

bool ZLantrelCloudManager::getBool(const ZLantrelCloudKey &key, const QString &item, bool defaultValue, bool useCache)
{
    return ensureProxy(key)->readBool(item, defaultValue, useCache);
}

QVariant ZLantrelCloudManager::getValue(const ZLantrelCloudKey &key, const QString &item, const QVariant &defaultValue)
{
    const QVariant value = ensureProxy(key)->read(item, defaultValue, true);
    return value.isNull() ? defaultValue : value;
}

ZLantrelCloudProxy *ZLantrelCloudManager::ensureProxy(const ZLantrelCloudKey &key)
{
    {
        const QReadLocker locker(&m_lock);
        if (const auto found = m_proxies.find(key); found != m_proxies.end())
            return found->second.get();
    }

    // Other threads get to see the proxy only when it is initialised.
    const QWriteLocker locker(&m_lock);
    std::unique_ptr<ZLantrelCloudProxy> &proxy = m_proxies[key];
    if (!proxy) {
        proxy = std::make_unique<ZLantrelCloudProxy>();
        // The first reader may be a worker that has no event loop to receive the project's data in.
        if (const QCoreApplication *application = QCoreApplication::instance())
            proxy->moveToThread(application->thread());
        proxy->init(key.project, key.group, key.prefix);
    }
    return proxy.get();
}
