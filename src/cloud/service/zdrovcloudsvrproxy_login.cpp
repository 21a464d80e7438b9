#include "zdrovcloudsvrproxy_p.h"

#include "app/zdrovapplication.h"
#include "cloud/login/zlumoaccountsdkmgr.h"
#include "diagnostics/stats/zdrovcloudcollectinfomgr.h"
#include "diagnostics/trace/ztrace.h"
#include "diagnostics/trace/ztraceconfig.h"
#include "dozovov/account/izdcsvrproxy.h"
#include "dozovov/account/zaccountsdkproxy.h"
#include "dozovov/account/zlumoeventobject.h"
#include "dozovov/core/zxloggerlite.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/x11/windows.h"
#include "util/account/cloudfolders.h"
#include "zrt/settings.h"
#include "zrt/zcmc.h"

#include <QDateTime>
#include <QPointer>
#include <QTimer>

namespace {

// How long the service is given to answer whether it is logged in.
constexpr int LumoStatusTimeoutMs = 1000;
// The guided-login types of a start that guides the user to a login; 0 and any other are none.
constexpr int FirstGuideLoginType = 1;
constexpr int LastGuideLoginType = 4;
constexpr int DelayLoginMs = 100;
constexpr char ClearCacheOnStartKey[] = "clearCacheOnStart";
// A sign-out's mark may name the one login that it drops; this mark drops whichever login is kept.
constexpr char ClearCacheLoginKey[] = "clearCacheLoginId";

QString flag(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

// The logged-in flag of the document centre's login, which stands for the cloud's in the V7 mode; false without it.
bool isLoggedInToDocumentCentre()
{
    IZdcSvrProxy *documentCentre = drovApp ? drovApp->zdcService() : nullptr;
    return documentCentre && documentCentre->isLogined();
}

} // namespace

void ZDrovCloudSvrProxy::login(AdType type, const QString &source, const QString &detail)
{
    ZCloudSvrProxy::login(type, source, detail);
    emit startLumoCheck();
}

void ZDrovCloudSvrProxy::loginAsync()
{
    QTimer::singleShot(DelayLoginMs, this, &ZDrovCloudSvrProxy::onDelayLogin);
}

void ZDrovCloudSvrProxy::onDelayLogin()
{
    // A login that is asked for later now starts from the account module itself.
}

void ZDrovCloudSvrProxy::parseLoginScene(QVariantMap)
{
    // The account module reads the scene of a login itself.
}

void ZDrovCloudSvrProxy::onLoginStatusChanged()
{
    ZLumoIpcLoginCache login;
    getUserLoginInfo(&login);
    const bool loggedIn = cloudproxy::isV7CloudMode() ? isLoggedInToDocumentCentre() : login.isLogined;

    _sendLoginReport(login.userID, true);
    _sendDocCreateCloudStatusInfo();
    const QByteArray userId = login.userID.toUtf8();
    traceSetGlobalAttr("ardo.account.id", userId.constData());
    traceSetResourceAttr("ardo.account.lastid", userId.constData());

    if (!loggedIn) {
        resetAccountCaches();
        return;
    }
    // A sign-in as another account may come without a logout between.
    if (login.userID != m_accountCachesUser) {
        if (!m_accountCachesUser.isEmpty())
            resetAccountCaches();
        m_accountCachesUser = login.userID;
    }

    ZxLoggerLite::writeInfo(cloudproxy::LogTag,
                            QString("MA:onLoginStatusChanged,userId:%1,isMultiAccount:%2,isCompanyAccount:%3")
                                .arg(login.userID, flag(login.isMultiAccount), flag(login.isCompanyAccount)));
    const bool intranet = zrt::zcmc::support("IntranetVersion");
    const bool spaceList = (login.isMultiAccount || login.isCompanyAccount) && checkLumoRunning();
    const bool workspaceStatus = spaceList || login.needWorkspaceRequest;
    if (!intranet) {
        if (login.isCompanyAccount || cloudproxy::isV7CloudMode())
            onGetCompanyAccountWorkspaceStatus();
        if (workspaceStatus)
            requestGetWorkspaceStatus(false);
    }
    if (spaceList)
        requestGetCompanySpaceList();
    _checkIfShowProtocolUpdateDlg();
    if (checkLumoRunning()) {
        requestCompanySetting();
        requestCompanyAntiScreenShotConfig();
        checkLumoLoginStatus();
    } else if (ZLumoEventObject *events = lumoEventObject()) {
        connect(events, &ZLumoEventObject::SocketConnected, this, &ZDrovCloudSvrProxy::onDedarudazirReady,
                Qt::UniqueConnection);
    }
}

void ZDrovCloudSvrProxy::onDedarudazirReady()
{
    requestCompanySetting();
    requestCompanyAntiScreenShotConfig();
}

void ZDrovCloudSvrProxy::checkLumoLoginStatus()
{
    ZDrovCloudSvrProxy *cloud = drovApp ? drovApp->cloudService() : nullptr;
    const zacctoutsdk::IAccount *account = cloudproxy::currentAccount();
    if (!cloud || !account || !account->isLogined())
        return;
    const QVariantMap parameters{{"callFrom", "checkLumoLoginStatus"}, {"backupStatus", "lumoLoginStatus"}};
    cloud->requestLumoStatusInfo("lumoLoginStatus", QPointer<QObject>(this), "slot_getLumoLoginStatus",
                                 LumoStatusTimeoutMs, parameters);
}

void ZDrovCloudSvrProxy::slot_getLumoLoginStatus(bool ok, const QVariantMap &result, const QVariantMap &)
{
    const int errorCode = result.value("errorCode", 0).toInt();
    if (ok && errorCode == 0)
        return;
    ZxLoggerLite::writeInfo(cloudproxy::LogTag, QString("getLumoLoginStatus error:%1").arg(errorCode));
    if (!drovApp || !drovApp->cloudService())
        return;
    drovApp->cloudService()->lumoIpcCall("startAutoLogin", {{"bizSource", "drovcheck_lumologinstatus"}});
    ZxLoggerLite::writeInfo(cloudproxy::LogTag, "start LumoProcess AutoLogin.");
}

void ZDrovCloudSvrProxy::onDelayCheckLumoAutoLogin()
{
    checkLumoAutoLogin();
}

void ZDrovCloudSvrProxy::checkNextDayLoginStatus()
{
    onCheckNextDayLoginStatus();
}

void ZDrovCloudSvrProxy::onCheckNextDayLoginStatus()
{
    ZLumoIpcLoginCache login;
    getUserLoginInfo(&login);
    // A login that lasts past midnight counts again for the new day.
    _sendLoginReport(login.userID, false);
}

void ZDrovCloudSvrProxy::checkShowProtocolUpdateDlg()
{
    _checkIfShowProtocolUpdateDlg();
}

bool ZDrovCloudSvrProxy::isShutDownLogout()
{
    ZLumoIpcLoginCache login;
    getUserLoginInfo(&login);
    zrt::ZArdoCloudSettings settings;
    settings.beginGroup("usercenter");
    settings.beginGroup(login.userID);
    return settings.value(ClearCacheOnStartKey, false).toBool();
}

void ZDrovCloudSvrProxy::setShutDownLogout()
{
    ZLumoIpcLoginCache login;
    getUserLoginInfo(&login);
    zrt::ZArdoCloudSettings settings;
    settings.beginGroup("usercenter");
    settings.beginGroup(login.userID);
    settings.setValue(ClearCacheOnStartKey, true);
    settings.remove(ClearCacheLoginKey);
}

bool ZDrovCloudSvrProxy::isStartUpInGuideLoginMode()
{
    const int type = m_accountSdkMgr ? m_accountSdkMgr->getGuideLoginType(false) : 0;
    return type >= FirstGuideLoginType && type <= LastGuideLoginType;
}

void ZDrovCloudSvrProxy::showForceLoginModalWindow(const QString &source, bool flag)
{
    if (m_accountSdkMgr)
        m_accountSdkMgr->showForceLoginModalWindow(source, flag);
}

void ZDrovCloudSvrProxy::closeForceLoginFromReadModel()
{
    if (m_accountSdkMgr)
        emit m_accountSdkMgr->closeForceLoginWindow();
}

void ZDrovCloudSvrProxy::goToAccountSecurity()
{
    ZDrovMainWindow *window = cloudproxy::currentMainWindow();
    ZDrovCentralArea *area = window ? window->centralArea() : nullptr;
    if (!area)
        return;
    const QString url = domainUrl("account") + "/usercenter/apps/?isclient=true&t="
                        + QString::number(QDateTime::currentMSecsSinceEpoch()) + "&platform=macoffice";
    area->addBrowserPage(url, true, ZDrovPluginWidget::pageBrowser, nullptr, {}, QString());
}

void ZDrovCloudSvrProxy::notifyUpdateUserInfo()
{
    lumoIpcCall("notifyUpdateUserInfo", {});
}

bool ZDrovCloudSvrProxy::isLoginWinVisible() const
{
    const auto window = os::WindowId(ZLumoAccountSdkMgr::existingLoginWindow());
    return window && os::isWindowVisible(window);
}

bool ZDrovCloudSvrProxy::isLoginGiftMode()
{
    return readLoginGiftFlag();
}

bool ZDrovCloudSvrProxy::readLoginGiftFlag()
{
    zrt::ZPluginsSettings settings;
    settings.beginGroup("halvern");
    settings.beginGroup("loginwin");
    settings.beginGroup("new");
    return settings.value("need_show_gift", false).toBool();
}
