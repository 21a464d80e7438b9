#include "zcloudsvrproxy.h"

#include "dozovov/core/zxloggerlite.h"

ZCloudSvrProxy::ZCloudSvrProxy(QObject *parent)
    : QObject(parent)
    , m_events(new ZLumoEventObject(this))
{
}

QString ZCloudSvrProxy::asyncCall(const QString &method, const QStringList &arguments, QObject *receiver,
                                  const QString &slot)
{
    return asynCallEx(method, arguments, receiver, slot);
}

QString ZCloudSvrProxy::asynCallEx(const QString &method, const QVariant &record, QObject *receiver,
                                   const QString &slot)
{
    if (m_channel)
        return m_channel->call(method, record, receiver, slot);
    ZxLoggerLite::writeInfo("ZCloudSvrProxy", "no cloud service is running; dropped the call " + method);
    return {};
}

QMap<QString, QString> ZCloudSvrProxy::getLoginInfoIpcRes() const
{
    const ZLumoIpcLoginCache login = loginInfo();
    if (!login.isLogined)
        return {};
    return {{"userID", login.userID},
            {"userName", login.userName},
            {"companyID", login.companyID},
            {"roamingMode", login.roamingMode},
            {"cacheRootPath", login.cacheRootPath},
            {"syncFileRootPath", login.syncFileRootPath}};
}

QVariant ZCloudSvrProxy::queryLoginInfo(const QString &key) const
{
    const QMap<QString, QString> fields = getLoginInfoIpcRes();
    return fields.contains(key) ? QVariant(fields[key]) : QVariant();
}

void ZCloudSvrProxy::setChannel(std::unique_ptr<IZCloudChannel> channel)
{
    m_channel = std::move(channel);
    m_events->setConnected(m_channel != nullptr);
    if (m_channel)
        emit lumoInited();
}

void ZCloudSvrProxy::setLoginInfo(const ZLumoIpcLoginCache &info)
{
    QMutexLocker locker(&m_loginMutex);
    const ZLumoIpcLoginCache previous = std::exchange(m_login, info);
    locker.unlock();
    if (previous.isLogined != info.isLogined || previous.userID != info.userID)
        emit loginStatusChanged();
}

ZLumoIpcLoginCache ZCloudSvrProxy::loginInfo() const
{
    const QMutexLocker locker(&m_loginMutex);
    return m_login;
}
