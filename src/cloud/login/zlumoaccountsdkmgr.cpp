/*
 * Finds, loads and attaches the account module, and answers questions about login from that
 * module, from settings and from process-wide state. Attaching needs the application's proxy and
 * loads the library before handing over the object that the library creates. One shared record
 * holds the library, the login marker and the flags that the login dialog sets and reads. The
 * marker is a named block of shared memory whose existence tells other processes that the forced
 * login is over; a process must set the marker key before it can attach.
 */
#include "zlumoaccountsdkmgr_p.h"

#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dozovov/account/zaccountsdkproxy.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/plugin/zpluginconfig.h"
#include "os/programs.h"
#include "os/sharedmemory.h"
#include "os/x11/windows.h"
#include "util/account/zdrovaccountutil.h"
#include "util/settings/log.h"
#include "util/settings/zdrovsettings.h"
#include "util/settings/zdrovutils.h"
#include "zrt/dirs.h"
#include "zrt/settings.h"
#include "zrt/zcc.h"
#include "zrt/zcmc.h"

#include <QFileInfo>
#include <QLibrary>
#include <QTimer>

#include <memory>

using namespace zacctoutsdk;

namespace {

const QString ModuleName = QStringLiteral("zlumoaccountsdk");
const QString LoginMarkerKey = QStringLiteral("LOGIN__A814E878_5421_4E20_B264_67CFAF14A0CA__MUTEX");
constexpr int LoginMarkerSize = 4;
constexpr int DelayedUninitMs = 3000;

const QString PreHideSourceKey = QStringLiteral("ardooffice/common/accountsdk/support/loginPreHideSourceInfo");
const QString PreHideEnableKey = QStringLiteral("ardooffice/common/accountsdk/support/loginPreHideEnable");

ZAccountSdkProxy *accountSdk()
{
    return loginAccountSdk();
}

bool sdkQuery(const QString &key)
{
    // Without an application or a proxy the answer is false.
    ZAccountSdkProxy *sdk = accountSdk();
    return sdk && sdk->query(key, QString()).toBool();
}

// Null when the feature is off, when there is no proxy or no account service, or when the service
// has no dialog; callers have to check.
IGuideLoginDialog *guideLoginDialog()
{
    if (!zrt::zcmc::support("GuideLoginDialog"))
        return nullptr;
    ZAccountSdkProxy *sdk = accountSdk();
    IAccountService *service = sdk ? sdk->getAccountService() : nullptr;
    return service ? service->guideLoginDialog() : nullptr;
}

QString candidateIn(const QString &plugin)
{
    QString folder;
    // An absent plugin gives an empty path, which the caller's exists() test rejects.
    if (!zpluginconfig::hasPlugin(plugin, folder))
        return {};
    return folder + zrt::dirs::separator() + os::libraryFileName(ModuleName);
}

} // namespace

ZLumoLoginProcessState &lumoLoginState()
{
    // Allocated once and never freed, so the state stays usable in destructors and quit handlers,
    // whatever the order of static destruction.
    static auto *state = new ZLumoLoginProcessState;
    return *state;
}

ZAccountSdkProxy *loginAccountSdk()
{
    return drovApp ? drovApp->getAccountSDK() : nullptr;
}

void writeLoginLine(const QString &line)
{
    ZxLoggerLite::writeInfo(moduleTagName(), line);
}

void setLoginMarkerKey()
{
    lumoLoginState().markerKeySet = true;
}

// True only when this very call attached the process, not when it already held the marker.
bool attachLoginMarker(bool createWhenAbsent)
{
    ZLumoLoginProcessState &state = lumoLoginState();
    if (!state.markerKeySet)
        return false;
    // As with any shared block, a second attach of the same process fails.
    if (state.marker)
        return false;
    // The first try opens a block that already exists; only a caller that asks for creation goes
    // on to make one of 4 bytes.
    auto attached = std::make_unique<os::SharedMemory>(LoginMarkerKey);
    if (!attached->isValid() && createWhenAbsent)
        attached = std::make_unique<os::SharedMemory>(LoginMarkerKey, LoginMarkerSize);
    if (!attached->isValid())
        return false;
    // The block has to outlive this function, so the state takes it over; a local would be
    // released on return.
    state.marker = std::move(attached);
    return true;
}

ZLumoAccountSdkMgr::ZLumoAccountSdkMgr(QObject *parent)
    : QObject(parent)
{
    if (QCoreApplication *application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, &ZLumoAccountSdkMgr::onAppAboutToQuit);
    (void)lumoLoginState();
}

ZLumoAccountSdkMgr::~ZLumoAccountSdkMgr()
{
    QLibrary &library = lumoLoginState().library;
    // Only a library loaded through this object is unloaded; a module that was already in the
    // process leaves isLoaded() false.
    if (library.isLoaded())
        library.unload();
}

bool ZLumoAccountSdkMgr::loadAccountSdkLibrary()
{
    return loadAccountSdkModule();
}

bool ZLumoAccountSdkMgr::attachAccountSdk()
{
    ZAccountSdkProxy *sdk = loginAccountSdk();
    if (!sdk)
        return false;
    // Checked before loading, so a repeated call creates no second module object.
    if (sdk->isAttached())
        return true;
    if (!loadAccountSdkModule())
        return false;
    const auto create =
        reinterpret_cast<CreateAccountSdkFunction>(lumoLoginState().library.resolve(CreateAccountSdkEntry));
    // Null when the library lacks the entry point or the entry point returns nothing; the proxy is
    // then left unattached.
    IAccountSdk *module = create ? create(sdk) : nullptr;
    if (!module)
        return false;
    // The proxy owns the module object from here on.
    sdk->attach(std::unique_ptr<IAccountSdk>(module));
    return true;
}

bool loadAccountSdkModule()
{
    QLibrary &library = lumoLoginState().library;
    if (library.isLoaded() || os::isLibraryLoaded(ModuleName))
        return true;
    // The search goes from the module's own plugin folder to that of "lumo" and then to the
    // resources folder. The last path is not tested for existence, so a missing file shows up as a
    // failed load().
    QString candidate = candidateIn(ModuleName);
    if (!QFileInfo::exists(candidate))
        candidate = candidateIn(QStringLiteral("lumo"));
    if (!QFileInfo::exists(candidate))
        candidate = zrt::dirs::resources() + zrt::dirs::separator() + os::libraryFileName(ModuleName);
    library.setFileName(candidate);
    return library.load();
}

bool ZLumoAccountSdkMgr::isNeedShowGift()
{
    return zrt::ZPluginsSettings().value("halvern/loginwin/new/need_show_gift", 0).toBool();
}

void ZLumoAccountSdkMgr::closeForceLoginFromReadModel()
{
    emit closeForceLoginWindow();
}

bool ZLumoAccountSdkMgr::isForceLoginNewDevice()
{
    // Asked once and kept for the life of the process, unlike the pre-hide query below, which asks
    // the module each time.
    static const bool newDevice = sdkQuery("isForceLoginNewDevice202111");
    return newDevice;
}

bool ZLumoAccountSdkMgr::isMeetCommonPreHideGuideLogin()
{
    return sdkQuery("isMeetCommonPreHideGuideLogin");
}

bool ZLumoAccountSdkMgr::isForceLogin2019Enabled()
{
    // Two separate switches: with neither value set the result is true, and a disabling value wins
    // even when the enabling one is set too.
    static const bool enabled = ZDrovAccountUtil::getFloginRegValue("enableForceLogin_2019", true).toBool()
                                && !ZDrovAccountUtil::getFloginRegValue("disableForceLogin_2019", false).toBool();
    return enabled;
}

bool ZLumoAccountSdkMgr::isNeedShowUpdateNewPage()
{
    // Evaluated once, so marking the page as shown later in the same run does not change the
    // answer.
    static const bool show = ZDrovUtils::isUpdateNewPageEnable() && !ZDrovUtils::isUpdateNewPageAutoShown();
    return show;
}

bool ZLumoAccountSdkMgr::isLoginPreHideEnabled(const QString &source)
{
    ZAccountSdkProxy *sdk = accountSdk();
    if (!sdk || !sdk->isEnable("ARDOPersonalLogin"))
        return false;
    const QString sources = zrt::zcc::flushRead(PreHideSourceKey, QString()).toString();
    // A case-sensitive substring search in the stored text: "Tab" is not found in "tabbar", but
    // "tab" is. The separate switch below must be on as well, and it defaults to off.
    if (!sources.contains(source, Qt::CaseSensitive))
        return false;
    return zrt::zcc::value(PreHideEnableKey, false).toBool();
}

quintptr ZLumoAccountSdkMgr::existingLoginWindow()
{
    ZDrovPluginSettings settings;
    settings.beginGroup("halvern/loginwin");
    // The stored ids may be stale, because the system reuses window and process ids. The window
    // must therefore still exist and match both its stored owner and its stored process: with 400
    // stored and the window now belonging to process 512, the result is 0.
    const auto window = os::WindowId(settings.value("loginwin", 0).toULongLong());
    const auto parent = os::WindowId(settings.value("loginwin_parent", 0).toULongLong());
    const qint64 process = settings.value("loginwin_pid", 0).toLongLong();
    // A window of the cloud service's: its owner is the window that it is transient for.
    if (!window || !os::isWindow(window) || os::ownerWindow(window) != parent || os::windowProcessId(window) != process)
        return 0;
    return quintptr(window);
}

QVariantMap ZLumoAccountSdkMgr::guideLoginDialogInfo()
{
    const IGuideLoginDialog *dialog = guideLoginDialog();
    return dialog ? dialog->loginParameters() : QVariantMap();
}

int ZLumoAccountSdkMgr::guideLoginDialogType(const QString &scene)
{
    const IGuideLoginDialog *dialog = guideLoginDialog();
    // Without a dialog the type is 0.
    return dialog ? dialog->guideLoginType(scene) : 0;
}

void ZLumoAccountSdkMgr::notifyGuideLoginDialogShown()
{
    if (IGuideLoginDialog *dialog = guideLoginDialog())
        dialog->notifyShown();
}

void ZLumoAccountSdkMgr::notifyGuideLoginDialogCancelled()
{
    if (IGuideLoginDialog *dialog = guideLoginDialog())
        dialog->notifyCancelled();
}

bool ZLumoAccountSdkMgr::isCloudInitFinished()
{
    return lumoLoginState().cloudInitFinished;
}

void ZLumoAccountSdkMgr::setCloudInitFinished(bool finished)
{
    lumoLoginState().cloudInitFinished = finished;
}

bool ZLumoAccountSdkMgr::isLoginDone()
{
    return lumoLoginState().loginDone;
}

void ZLumoAccountSdkMgr::setLoginDone(bool done)
{
    lumoLoginState().loginDone = done;
}

bool ZLumoAccountSdkMgr::hasLoginMarker()
{
    // More than a query: success attaches this process to the marker, so a second call returns
    // false.
    return attachLoginMarker(false);
}

void ZLumoAccountSdkMgr::createLoginMarker()
{
    // The key comes first because attachLoginMarker refuses to work without it. If the process
    // already holds the marker, the call below changes nothing.
    setLoginMarkerKey();
    attachLoginMarker(true);
}

void ZLumoAccountSdkMgr::onAppAboutToQuit()
{
    if (m_loginWinInited)
        onUninitLoginWin();
}

// The library's own forced-login window is never opened here, so there is nothing to take down.
void ZLumoAccountSdkMgr::onUninitLoginWin()
{
    m_loginWinInited = false;
}

void ZLumoAccountSdkMgr::onDelayUninitLoginWin()
{
    // With this object as the timer's context, the call is dropped if the manager is destroyed
    // within the three seconds.
    QTimer::singleShot(DelayedUninitMs, this, &ZLumoAccountSdkMgr::onUninitLoginWin);
}

void ZLumoAccountSdkMgr::onLogin(QString source)
{
    // Without a cloud service the request is dropped silently.
    if (ZDrovCloudSvrProxy *cloud = drovApp ? drovApp->cloudService() : nullptr)
        cloud->login(ZCloudSvrProxy::AdType::None, QString(), source);
}
