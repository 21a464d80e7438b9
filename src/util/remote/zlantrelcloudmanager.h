#pragma once

#include <QObject>
#include <QReadWriteLock>
#include <QVariant>

#include <map>
#include <memory>
#include <tuple>

class ZLantrelCloudProxy;

// Where the cloud module's remote values lie in the configuration centre.
constexpr char CloudModulePrefix[] = "ardooffice/plugins/cloudModule/";

// A remote group and the key prefix under which it is published.
struct ZLantrelCloudKey
{
    QString prefix;
    qint64 project = 0;
    qint64 group = 0;

    bool operator<(const ZLantrelCloudKey &other) const
    {
        return std::tie(prefix, project, group) < std::tie(other.prefix, other.project, other.group);
    }
};

// Keeps one ZLantrelCloudProxy per key. A reader, on any thread, gets the value that the remote service delivered in
// this run or, before that, the one that an earlier run published, or its own default.
class ZLantrelCloudManager : public QObject
{
    Q_OBJECT

public:
    static ZLantrelCloudManager *instance();

    bool getBool(const ZLantrelCloudKey &key, const QString &item, bool defaultValue, bool useCache = true);
    QVariant getValue(const ZLantrelCloudKey &key, const QString &item, const QVariant &defaultValue);
    ZLantrelCloudProxy *ensureProxy(const ZLantrelCloudKey &key);

private:
    ZLantrelCloudManager();
    ~ZLantrelCloudManager() override;

    QReadWriteLock m_lock;
    std::map<ZLantrelCloudKey, std::unique_ptr<ZLantrelCloudProxy>> m_proxies;
};
