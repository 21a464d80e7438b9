#include "zcloudsvrproxy.h"

#include "lumorecords.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The service answers {"bytes": n} in the call's "response".
QString bytesOf(bool ok, const ardo::lumo::LumoIpcResult &result)
{
    const auto response = result.resultMap.find("response");
    if (!ok || result.state != 0 || response == result.resultMap.end())
        return {};
    const QJsonValue bytes =
        QJsonDocument::fromJson(QByteArray::fromStdString(response->second)).object().value(QLatin1String("bytes"));
    return bytes.isDouble() ? QString::number(qint64(bytes.toDouble())) : QString();
}

QMap<QString, QString> keeping(const QStringList &fileIds)
{
    return {{QStringLiteral("fileIds"), fileIds.join(u',')}};
}

} // namespace

QString ZCloudSvrProxy::getSanboxCloudCacheSize(const QStringList &keptFileIds)
{
    return asynCallLumoIpc(QStringLiteral("getSanboxCloudCacheSize"), keeping(keptFileIds), {}, this,
                           QStringLiteral("onSandboxCacheSized"));
}

QString ZCloudSvrProxy::clearSanboxCloudCache(const QStringList &keptFileIds)
{
    return asynCallLumoIpc(QStringLiteral("clearSanboxCloudCache"), keeping(keptFileIds), {}, this,
                           QStringLiteral("onSandboxCacheCleared"));
}

void ZCloudSvrProxy::onSandboxCacheSized(bool ok, const QString &id, const ardo::lumo::LumoIpcResult &result)
{
    emit sigGetSanboxCloudCacheSize(id, bytesOf(ok, result));
}

void ZCloudSvrProxy::onSandboxCacheCleared(bool ok, const QString &id, const ardo::lumo::LumoIpcResult &result)
{
    emit sigClearSanboxCloudCache(id, bytesOf(ok, result));
}
