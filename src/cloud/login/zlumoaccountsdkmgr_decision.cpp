#include "zlumoaccountsdkmgr_p.h"

#include "app/zdrovapplication.h"
#include "backup/zdrovworkareamanagerproxy.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dozovov/account/lumorecords.h"
#include "dozovov/account/zaccountsdkproxy.h"
#include "dozovov/account/zlumoeventobject.h"
#include "dozovov/core/zxloggerlite.h"
#include "startup/core/zdrovstartup.h"
#include "util/account/zdrovaccountutil.h"
#include "zrt/perf/perfproxy.h"
#include "zrt/zcmc.h"

#include <QGuiApplication>

using namespace zacctoutsdk;

namespace {

enum GuideLoginType {
    NoLoginWindow = 0,
    GuideLogin = 1,
    LastUserGuideLogin = 2,
    ForcedLogin = 3,
    WorkAreaStartupGuide = 4,
    VersionSwitchLogin = 5,
};

const QString NewDeviceSource = QStringLiteral("NEW_DEVICE_STARTUP_FORCE_LOGIN");
const QString OldDeviceSource = QStringLiteral("OLD_DEVICE_STARTUP_FORCE_LOGIN");
const QString GuideSource = QStringLiteral("STARTUP_FORCE_GUIDE");
const QString LastUserSource = QStringLiteral("STARTUP_LASTUSER_GUIDE");

constexpr int CommonPreHideKind = 0;
constexpr char PerfMark[] = "isNeedshowForceLoginWin";
constexpr int PerfStubLevel = 255;

QString preHideKindText(int kind)
{
    switch (kind) {
    case CommonPreHideKind:
        return QStringLiteral("commonPreHideGuideLogin");
    case GuideLogin:
        return GuideSource;
    case LastUserGuideLogin:
        return LastUserSource;
    case ForcedLogin:
        // The record names the new-device login whichever the forced login would have used.
        return NewDeviceSource;
    default:
        return QStringLiteral("unknownPreHideGuideLogin");
    }
}

bool isCurrentAccountLoggedIn()
{
    ZAccountSdkProxy *sdk = loginAccountSdk();
    IAccountService *service = sdk ? sdk->getAccountService() : nullptr;
    return service && service->isCurrentAccountLogined();
}

int computeGuideLoginType(bool guide)
{
    ZDrovStartup *startup = drovApp ? drovApp->startupInfo() : nullptr;
    if (startup && startup->getSwitchToLogin() == QLatin1String("switchToAccount"))
        return VersionSwitchLogin;
    if (!zrt::zcmc::support("LumoForceLogin") || !ZLumoAccountSdkMgr::isForceLogin2019Enabled())
        return NoLoginWindow;
    if (isCurrentAccountLoggedIn())
        return NoLoginWindow;

    setLoginMarkerKey();
    if (attachLoginMarker(false) || isCloudLoginMutexPresent() || !zrt::zcmc::enable("Account"))
        return NoLoginWindow;

    if (zrt::zcmc::support("GuideLoginDialog")) {
        const int type = ZLumoAccountSdkMgr::guideLoginDialogType(QStringLiteral("home"));
        return type >= GuideLogin && type <= ForcedLogin ? type : NoLoginWindow;
    }
    if (!guide && ZDrovAccountUtil::isForceLoginMode())
        return ForcedLogin;
    static const bool loginInfoExists = ZDrovAccountUtil::isMeetLoginInfoExistGuideLogin();
    if (ZDrovAccountUtil::enableGuideLoginV2() && loginInfoExists)
        return LastUserGuideLogin;
    if (!guide && !ZDrovAccountUtil::enable2019ForceLoginStyle() && ZDrovAccountUtil::enableGuideLoginStyle()) {
        static const bool meetsGuide = ZDrovAccountUtil::isMeetGuideLogin();
        if (meetsGuide)
            return GuideLogin;
    }
    if (startup && startup->getSoftbusAction().startsWith(QLatin1String("labelsync"), Qt::CaseSensitive))
        return WorkAreaStartupGuide;
    return NoLoginWindow;
}

} // namespace

void ZLumoAccountSdkMgr::showForceLoginModalWindow(const QString &, bool guide)
{
    if (drovApp && QGuiApplication::modalWindow()) {
        writeLoginLine("ZLumoAccountSdkMgr::showForceLoginModalWindow: modal window already exists, the login window "
                       "is no longer guided");
        return;
    }
    if (existingLoginWindow()) {
        writeLoginLine("ZLumoAccountSdkMgr::showForceLoginModalWindow: login window already exists, the login window "
                       "is no longer guided");
        return;
    }
    const int type = getGuideLoginType(guide);
    if (!guide && PerfProxy::g_perfToolEnabled) {
        PerfProxy::PerfLogEnd2(PerfProxy::DefaultLogKind, PerfMark);
        PerfProxy::PerfStubEnd(PerfMark, PerfStubLevel);
    }

    switch (type) {
    case NoLoginWindow: {
        static const bool commonPreHide = isMeetCommonPreHideGuideLogin();
        if (commonPreHide)
            loginRecordGuideLoginPreHide(CommonPreHideKind);
        else
            emit sigForceLoginClose();
        return;
    }
    case ForcedLogin: {
        const QString source = isForceLoginNewDevice() ? NewDeviceSource : OldDeviceSource;
        if (isLoginPreHideEnabled(source))
            loginRecordGuideLoginPreHide(ForcedLogin);
        else
            showForceLoginModalDlg();
        return;
    }
    case GuideLogin:
        if (guide)
            emit sigForceLoginClose();
        else if (isLoginPreHideEnabled(GuideSource))
            loginRecordGuideLoginPreHide(GuideLogin);
        else
            showGuideLoginModalDlg();
        return;
    case LastUserGuideLogin:
        if (isLoginPreHideEnabled(LastUserSource))
            loginRecordGuideLoginPreHide(LastUserGuideLogin);
        else
            showLastUserGuideLogin();
        return;
    case WorkAreaStartupGuide:
        if (ZDrovWorkAreaManagerProxy *workArea = ZDrovWorkAreaManagerProxy::instance())
            workArea->notifyProcessStartupGuideLogin();
        return;
    case VersionSwitchLogin: {
        ZLumoLoginProcessState &state = lumoLoginState();
        ZAccountSdkProxy *sdk = loginAccountSdk();
        const IAccount *account = sdk ? sdk->getAccount() : nullptr;
        if (!state.versionSwitchLoginPending || !account || account->isLogined())
            return;
        state.versionSwitchLoginPending = false;
        sdk->login({{"bizSrc", "switch_version_snpanel"}});
        return;
    }
    default:
        return;
    }
}

int ZLumoAccountSdkMgr::getGuideLoginType(bool guide)
{
    // A shell that finds the user signed in tells the others, once its marker has a key.
    if (isCloudLoginMutexPresent())
        attachLoginMarker(true);

    ZLumoLoginProcessState &state = lumoLoginState();
    if (state.guideLoginTypeComputed)
        return state.guideLoginType;
    state.guideLoginType = computeGuideLoginType(guide);
    state.guideLoginTypeComputed = true;
    ZxLoggerLite::writeInfo("ZLumoAccountSdkMgr",
                            QStringLiteral("ZLumoAccountSdkMgr::getGuideLoginType %1").arg(state.guideLoginType));
    return state.guideLoginType;
}

void ZLumoAccountSdkMgr::loginRecordGuideLoginPreHide(const int &kind)
{
    ZDrovCloudSvrProxy *cloud = drovApp ? drovApp->cloudService() : nullptr;
    if (!cloud)
        return;
    m_preHideKind = kind;
    // A service that is connected already sends no second notice of it: the record goes out now, not at a
    // reconnection that may never come.
    bool connected = false;
    if (const ZLumoEventObject *events = cloud->lumoEventObject())
        events->checkConnectServerState(connected);
    if (connected) {
        onGuideLoginPreHide();
        return;
    }
    connect(cloud, &ZDrovCloudSvrProxy::socketConnected, this, &ZLumoAccountSdkMgr::onGuideLoginPreHide,
            Qt::UniqueConnection);
    writeLoginLine("ZLumoAccountSdkMgr::loginRecordGuideLoginPreHide: wait ipc socketConnected");
}

void ZLumoAccountSdkMgr::onGuideLoginPreHide()
{
    ZDrovCloudSvrProxy *cloud = drovApp ? drovApp->cloudService() : nullptr;
    if (!cloud)
        return;
    ardo::lumo::LumoIpcArg record;
    record.method = "loginRecordGuideLoginPreHide";
    record.argMap = {{"bizSrc", "loginPreHide"}, {"bizSrcDetail", preHideKindText(m_preHideKind).toStdString()}};
    cloud->asynCallEx("lumoIpcCall", QVariant::fromValue(record));
    disconnect(cloud, &ZDrovCloudSvrProxy::socketConnected, this, &ZLumoAccountSdkMgr::onGuideLoginPreHide);
    writeLoginLine("ZLumoAccountSdkMgr::onLoginRecordGuideLoginPreHide: ipc is notifyed");
}
