#include "ztimezonemanager.h"

#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "diagnostics/trace/zperfscope.h"
#include "dozovov/account/lumorecords.h"
#include "dozovov/account/zlumoeventobject.h"
#include "dozovov/core/zxloggerlite.h"
#include "startup/switching/relaunch.h"
#include "zrt/product.h"
#include "zrt/zcc.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

namespace ztimezone {

namespace {

constexpr char LogTag[] = "zdrovane";
constexpr char StoreKeyPrefix[] = "ardooffice/common/timezone/";
constexpr char RestartReason[] = "timezone_changed";

QString systemTimeZone()
{
    return QString::fromUtf8(QTimeZone::systemTimeZoneId());
}

ZDrovCloudSvrProxy *cloud()
{
    return drovApp ? drovApp->cloudService() : nullptr;
}

QVariant lumoCall(const char *method, const std::map<std::string, std::string> &arguments)
{
    ardo::lumo::LumoIpcArg call;
    call.method = method;
    call.argMap = arguments;
    return QVariant::fromValue(call);
}

int resultCode(const ardo::lumo::LumoIpcResult &result)
{
    const auto found = result.resultMap.find("response");
    if (found == result.resultMap.end())
        return -1;
    const QJsonObject response = QJsonDocument::fromJson(QByteArray::fromStdString(found->second)).object();
    return response.contains(QStringLiteral("code")) ? response.value(QStringLiteral("code")).toInt(-1) : -1;
}

} // namespace

ZTimeZoneManager::ZTimeZoneManager(QObject *parent)
    : QObject(parent)
{
    ZDrovCloudSvrProxy *proxy = cloud();
    if (!proxy)
        return;
    connect(proxy, &ZCloudSvrProxy::loginStatusChanged, this, &ZTimeZoneManager::onCloudSvrLoginStatusChanged);
    if (ZLumoEventObject *events = proxy->lumoEventObject())
        connect(events, &ZLumoEventObject::signal_notifyActionsMapDefault, this,
                &ZTimeZoneManager::slot_notifyActionsMapDefault);
}

ZTimeZoneManager::~ZTimeZoneManager() = default;

QString ZTimeZoneManager::storeKey(const QString &userId)
{
    return QStringLiteral("%1%2").arg(QLatin1String(StoreKeyPrefix), userId);
}

void ZTimeZoneManager::refreshLoginInfo()
{
    ZDrovCloudSvrProxy *proxy = cloud();
    if (!proxy)
        return;
    m_userId.clear();
    m_companyId.clear();
    // Empty while nobody is logged in.
    const QMap<QString, QString> login = proxy->getLoginInfoIpcRes();
    m_userId = login.value(QStringLiteral("userID"));
    m_companyId = login.value(QStringLiteral("companyID"));
}

bool ZTimeZoneManager::isCompanyAccount() const
{
    return !m_companyId.isEmpty() && m_companyId != QLatin1String("0");
}

void ZTimeZoneManager::onCloudSvrLoginStatusChanged()
{
    refreshLoginInfo();
    if (!isCompanyAccount())
        return;
    m_timeZone = systemTimeZone();
    const QString stored = zrt::zcc::flushRead(storeKey(m_userId)).toString();
    if (m_timeZone == stored)
        return;
    asyncSendTimeZoneToServer();
    ZxLoggerLite::writeInfo(LogTag, "ZDrovMainWindow::onLoginStatusChanged update time zone");
}

void ZTimeZoneManager::asyncSendTimeZoneToServer()
{
    ZDrovCloudSvrProxy *proxy = cloud();
    if (!proxy)
        return;
    const QString id = proxy->asynCallEx(QStringLiteral("lumoIpcCall"),
                                         lumoCall("setDeviceTimeZone", {{"timeZone", m_timeZone.toStdString()}}), this,
                                         QStringLiteral("onSetTimeZone"));
    m_pending.insert(id, {m_userId, m_timeZone});
    ZxLoggerLite::writeInfo(
        LogTag, QStringLiteral("ZTimeZoneManager::asyncSendTimeZoneToServer send timezone: %1").arg(m_timeZone));
}

void ZTimeZoneManager::onSetTimeZone(bool ok, const QString &callId, const ardo::lumo::LumoIpcResult &result)
{
    ZxLoggerLite::writeInfo(LogTag, QStringLiteral("ZTimeZoneManager::onSetTimeZone bOk:%1").arg(ok ? 1 : 0));
    const SentZone sent = m_pending.take(callId);
    // A zone that the service did not take stays unstored, so that the next login sends it again.
    if (ok && result.state == 0 && resultCode(result) == 0 && !sent.userId.isEmpty())
        zrt::zcc::flushWrite(storeKey(sent.userId), sent.timeZone);
}

void ZTimeZoneManager::updateTimeZone()
{
    if (!isCompanyAccount())
        return;
    const QString zone = systemTimeZone();
    if (zone == m_timeZone)
        return;
    m_timeZone = zone;
    ZxLoggerLite::writeInfo(LogTag, QStringLiteral("ZTimeZoneManager::updateTimeZone timezone: %1").arg(zone));
    if (ZDrovCloudSvrProxy *proxy = cloud())
        proxy->asynCallEx(QStringLiteral("lumoIpcCall"), lumoCall("notifyTimezoneSwitch", {}), nullptr, QString());
}

void ZTimeZoneManager::slot_notifyActionsMapDefault(const QMap<QString, QString> &action)
{
    if (action.value(QStringLiteral("type")) != QLatin1String("restartArdo"))
        return;
    ZPerfScope perf("ztimezone::ZTimeZoneManager::restartArdo");
    relaunch::closeApplication([this](bool aborted) { restartArdo(aborted); });
}

void ZTimeZoneManager::restartArdo(bool aborted)
{
    if (aborted)
        return;
    relaunch::start(relaunch::arguments(zrt::product::isDrovShelllessMode(false), RestartReason));
}

} // namespace ztimezone
