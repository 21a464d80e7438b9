/*
 * Answers whether the user's files roam automatically, decides whether to tell the user about that
 * mode, and passes roaming requests to the cloud module. The queries read a fresh copy of the
 * login cache, and the notice also reads the cloud settings, where each user has a group of their
 * own. The notice itself is shown by a function in a separately loaded library. Changes of state
 * that come in through the two slots go out again as signals.
 */
#include "zdrovcloudsvrproxy_p.h"

#include "app/zdrovapplication.h"
#include "dozovov/core/zxloggerlite.h"
#include "startup/core/zdrovstartup.h"
#include "zrt/settings.h"
#include "zrt/zcmc.h"

#include <QLibrary>

namespace {

// Both keys are kept per user, so they are read and written only after enterUserGroup.
constexpr char NoticedKey[] = "autoRoamingModeNoticed";
constexpr char LastModeKey[] = "lastOperateRoamingmode";

// The user's own group of the cloud settings.
void enterUserGroup(zrt::ZArdoCloudSettings &settings, const QString &userId)
{
    // Groups nest, so for user 42 the keys lie under usercenter/42. They are left open: the
    // settings object stays in that group for the rest of its life.
    settings.beginGroup("usercenter");
    settings.beginGroup(userId);
}

} // namespace

bool ZDrovCloudSvrProxy::isAutoRoamingMode()
{
    if (!isLogined())
        return false;
    ZLumoIpcLoginCache login;
    getUserLoginInfo(&login);
    // The switch and the mode must both agree. With roaming switched off, a mode of "auto" still
    // gives false.
    return login.isRoamingEnabled && login.roamingMode == QLatin1String("auto");
}

bool ZDrovCloudSvrProxy::isAutoRoamingModeNoticed()
{
    ZLumoIpcLoginCache login;
    getUserLoginInfo(&login);
    // Without a user id the group would not belong to any one user, so the question is answered
    // with no.
    if (login.userID.isEmpty())
        return false;
    zrt::ZArdoCloudSettings settings;
    enterUserGroup(settings, login.userID);
    return settings.value(NoticedKey, false).toBool();
}

bool ZDrovCloudSvrProxy::isEnableAutoRoamingModeNotice()
{
    // An application mode other than 0 rules the notice out. Without startup information this test
    // is passed over.
    if (const ZDrovStartup *startup = drovApp ? drovApp->startupInfo() : nullptr; startup && startup->getAppMode() != 0)
        return false;
    ZLumoIpcLoginCache login;
    getUserLoginInfo(&login);
    if (!login.isLogined || login.userID.isEmpty())
        return false;
    zrt::ZArdoCloudSettings settings;
    // A stored setting wins over the built-in feature answer, even when it says false. It must be
    // read before the user's group is entered, because afterwards the key would be looked up
    // inside that group.
    const bool supported = settings.contains("SupportAutoRoamingModeNotice")
                               ? settings.value("SupportAutoRoamingModeNotice", false).toBool()
                               : zrt::zcmc::support("AutoRoamingModeNotice");
    if (!supported)
        return false;
    enterUserGroup(settings, login.userID);
    // A mode that was never stored reads as an empty text, which is not "manual", so the notice is
    // allowed. True does not mean that the user has not seen it yet: isAutoRoamingModeNoticed
    // answers that.
    if (settings.value(LastModeKey).toString().compare("manual", Qt::CaseInsensitive) != 0)
        return true;
    // A user who chose the manual mode is not told of the automatic one, and counts as told.
    if (!settings.value(NoticedKey, false).toBool())
        settings.setValue(NoticedKey, true);
    return false;
}

void ZDrovCloudSvrProxy::setLocalizedAutoRoamingMode(bool autoMode)
{
    asyncCall("changeRoamingMode", {autoMode ? "auto" : "manual"}, nullptr, QString());
}

void ZDrovCloudSvrProxy::showAutoRoamingModeNotice(QWidget *parent)
{
    using ShowNotice = void (*)(QWidget *);
    if (!_initLumoDlg())
        return;
    // The library must be loaded first, hence the check above. The function is looked up once and
    // kept for later calls, and so is a null result.
    static const auto show = reinterpret_cast<ShowNotice>(m_lumoDlgLibrary->resolve("ShowAutoRoamingModeNotice"));
    if (show)
        show(parent);
}

void ZDrovCloudSvrProxy::getRecentRoamingFiles(int count, int offset, bool needSync, QObject *receiver,
                                               const QString &slot)
{
    ardo::lumo::GetRecentFilesArg record;
    record.count = count;
    record.offset = offset;
    record.needSync = needSync;
    namedCall("getRecentRoamingFiles", record, receiver, slot);
}

void ZDrovCloudSvrProxy::delRoamingFileRecord(const ardo::lumo::DelRoamingRecordArg &record, QObject *receiver,
                                              const QString &slot)
{
    namedCall("delRoamingFileRecord", record, receiver, slot);
}

void ZDrovCloudSvrProxy::on_roamingChange(const QString &state)
{
    emit signal_roamingChange(state);
}

void ZDrovCloudSvrProxy::on_roamingImportChange(const QString &state)
{
    emit signal_roamingImportChange(state);
}

void ZDrovCloudSvrProxy::changeRoamingSyncStatus(const QString &userId, bool enable, bool switchActionFlag)
{
    // Only switching roaming on is sent.
    if (userId.isEmpty() || !enable)
        return;
    ZDrovCloudSvrProxy *cloud = drovApp ? drovApp->cloudService() : nullptr;
    if (!cloud)
        return;
    ZxLoggerLite::writeInfo(cloudproxy::LogTag, QString("changeRoamingSyncStatus:%1").arg("true"));
    const QMap<QString, QString> arguments{{"userId", userId},
                                           {"callFrom", "2019zdrovane"},
                                           {"status", "true"},
                                           {"switchActionFlag", switchActionFlag ? "true" : "false"}};
    asynCallEx(cloudproxy::LumoIpcCallMethod,
               QVariant::fromValue(cloudproxy::lumoIpcArg("setRoamingSyncStatus", arguments)), nullptr, QString());
}
