#include "zcloudsvrproxy.h"

#include "zlumoeventobject.h"

#include "dozovov/core/zxloggerlite.h"
#include "os/paths.h"

#include <QTimer>

class ZCloudSvrProxyPrivate
{
};

ZCloudSvrProxy::ZCloudSvrProxy(QObject *parent)
    : QObject(parent)
    , d(std::make_unique<ZCloudSvrProxyPrivate>())
    , m_events(new ZLumoEventObject(this))
{
}

ZCloudSvrProxy::~ZCloudSvrProxy() = default;

QString ZCloudSvrProxy::lumoSocketPath()
{
    return os::runtimeDir() + QStringLiteral("/cloudservice.socket");
}

void ZCloudSvrProxy::initLumoIpc() {}

bool ZCloudSvrProxy::startLumoProcess()
{
    return false;
}

void ZCloudSvrProxy::checkLumoAutoLogin() {}

bool ZCloudSvrProxy::checkLumoRunning() const
{
    return m_channel != nullptr;
}

ZLumoEventObject *ZCloudSvrProxy::lumoEventObject() const
{
    return m_events;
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

QString ZCloudSvrProxy::asynCallLumoIpc(const QString &method, const QMap<QString, QString> &arguments,
                                        const QString &nameSpace, QObject *receiver, const QString &slot)
{
    Q_UNUSED(method)
    Q_UNUSED(arguments)
    Q_UNUSED(nameSpace)
    Q_UNUSED(receiver)
    Q_UNUSED(slot)
    return {};
}

void ZCloudSvrProxy::cancelCall(const QString &id)
{
    Q_UNUSED(id)
}

bool ZCloudSvrProxy::requestLumoStatusInfo(const QString &name, QPointer<QObject> receiver, const QString &slot,
                                           int timeoutMs, const QVariantMap &parameters)
{
    Q_UNUSED(name)
    Q_UNUSED(receiver)
    Q_UNUSED(slot)
    Q_UNUSED(timeoutMs)
    Q_UNUSED(parameters)
    return false;
}

void ZCloudSvrProxy::login(AdType type, const QString &source, const QString &detail)
{
    Q_UNUSED(type)
    Q_UNUSED(source)
    Q_UNUSED(detail)
}

void ZCloudSvrProxy::logout(const QString &source)
{
    Q_UNUSED(source)
}

void ZCloudSvrProxy::signIn(const QString &account, const QString &password, bool lasting, const QString &source,
                            QObject *context, std::function<void(int result)> done)
{
    Q_UNUSED(account)
    Q_UNUSED(password)
    Q_UNUSED(lasting)
    Q_UNUSED(source)
    // No service to ask yet.
    constexpr int Unavailable = 2;
    QTimer::singleShot(0, context, [done = std::move(done)] { done(Unavailable); });
}

void ZCloudSvrProxy::getLastUserLoginInfo(ZLumoIpcLoginCache *info) const
{
    *info = {};
}

void ZCloudSvrProxy::getUserCompanyInfo(ZCompanyInfoCache *info) const
{
    *info = {};
}

QString ZCloudSvrProxy::getLoginSource() const
{
    return {};
}

bool ZCloudSvrProxy::isCompanyAccountInMultiAccount() const
{
    return false;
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

void ZCloudSvrProxy::openNewDocsEntryFromJS(const QString &) {}

void ZCloudSvrProxy::jsonParseFromCmd(const QString &) {}

void ZCloudSvrProxy::goToAccountSecurity() {}

void ZCloudSvrProxy::openUrlInClient(const QString &, bool) {}

void ZCloudSvrProxy::showFile(const QString &) {}

bool ZCloudSvrProxy::notifyCommand(const QString &, const QString &, const QObject *)
{
    return false;
}

void ZCloudSvrProxy::initV7Connect() {}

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
