#include "cloudservice.h"

#include "files/sandboxcache.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

using Map = std::map<std::string, std::string>;

constexpr int Stored = 0;
constexpr int Refused = -1;

QString argument(const Map &arguments, const char *key)
{
    const auto found = arguments.find(key);
    return found == arguments.end() ? QString() : QString::fromStdString(found->second);
}

Map response(const QJsonObject &object)
{
    return {{"response", QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString()}};
}

Map refused()
{
    return response({{"errorCode", Refused}});
}

} // namespace

// A set that was never stored is the empty object; one that is not a JSON object is not taken.
Map CloudService::getNCData(const Map &arguments)
{
    const std::optional<ActiveLogin> &login = m_session.current();
    const QString name = argument(arguments, "name");
    if (!login || name.isEmpty())
        return refused();
    std::optional<QString> data;
    const qint64 accountId = login->account.id;
    if (!m_store.read([&] {
            data = m_store.dataSet(accountId, name);
            return true;
        }))
        return refused();
    return response({{"errorCode", Stored}, {"data", data.value_or(QStringLiteral("{}"))}});
}

Map CloudService::setNCData(const Map &arguments)
{
    const std::optional<ActiveLogin> &login = m_session.current();
    const QString name = argument(arguments, "name");
    const QString data = argument(arguments, "data");
    if (!login || name.isEmpty() || !QJsonDocument::fromJson(data.toUtf8()).isObject())
        return refused();
    const qint64 accountId = login->account.id;
    const QString version = argument(arguments, "version");
    if (!m_store.transact([&] { return m_store.putDataSet(accountId, name, version, data); }))
        return refused();
    return response({{"errorCode", Stored}});
}

Map CloudService::getSanboxCloudCacheSize(const Map &arguments)
{
    const QStringList kept = argument(arguments, "fileIds").split(u',', Qt::SkipEmptyParts);
    return response({{"bytes", double(sandboxcache::size(kept))}});
}

Map CloudService::clearSanboxCloudCache(const Map &arguments)
{
    const QStringList kept = argument(arguments, "fileIds").split(u',', Qt::SkipEmptyParts);
    return response({{"bytes", double(sandboxcache::clear(kept))}});
}
