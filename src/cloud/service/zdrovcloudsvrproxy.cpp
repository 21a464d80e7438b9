/*
 * Ties the cloud service to the shell: it passes on the service's events, times the login report
 * and runs the dialogs of a library that is loaded on demand. The constructor waits for
 * lumoInited, and onLumoInited() then connects the events and creates the helpers, once per
 * object. Calls into the dialog library go through _initLumoDlg() first and resolve their function
 * by name afterwards, so a missing library or export ends in an empty answer rather than a call
 * through null.
 */
#include "zdrovcloudsvrproxy_p.h"

#include "app/boot/setasidenotice.h"
#include "app/zdrovapplication.h"
#include "backup/zdrovworkareamanagerproxy.h"
#include "cloud/files/zdrovclouddeletelocalmgr.h"
#include "cloud/files/zdrovclouddocsprintmgr.h"
#include "cloud/login/zlumoaccountsdkmgr.h"
#include "diagnostics/stats/zdrovcloudcollectinfomgr.h"
#include "diagnostics/trace/zdrovperfutil.h"
#include "diagnostics/trace/zperfscope.h"
#include "dozovov/account/izdcsvrproxy.h"
#include "dozovov/account/zaccountsdkproxy.h"
#include "dozovov/account/zlumoeventobject.h"
#include "dozovov/app/zthreadtiming.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/plugin/zplugin.h"
#include "dozovov/plugin/zpluginmanager.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/namedmutex.h"
#include "os/programs.h"
#include "os/systeminfo.h"
#include "zrt/dirs.h"
#include "zrt/settings.h"
#include "zrt/zcmc.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QLibrary>

#include <atomic>
#include <optional>
#include <utility>

namespace {

constexpr char LumoDlgModule[] = "zlumodlg";
// The service's action that names a file that it set aside as damaged, and the call that asks it for those set aside
// before this connection, which it answers with that action.
constexpr char SetAsideAction[] = "fileSetAside";
constexpr char ListSetAsideFiles[] = "listSetAsideFiles";
constexpr char InstanceMutexName[] = "__#_DROV_INSTANCE_EXIST_KEY_#__";
// The form in which "manual_login_datetime" is read; text in another form gives an invalid time,
// which counts as no login by hand.
constexpr char LoginTimeFormat[] = "yyyy-MM-dd hh:mm:ss";

// Set once the dialog library has been loaded and initialised, for the whole process.
std::atomic<bool> lumoDlgInitialised{false};
// Set by the first attempt to load it. A missing library is looked for again by every caller, but a performance stub
// is begun once per run: the first attempt alone is timed, and the later ones log nothing.
bool lumoDlgLoadTimed = false;

// When this process started, by the system's clock.
QDateTime processStartTime()
{
    // A negative tick means that the start is unknown, and the caller gets an invalid time.
    // Otherwise the process's age is taken off the clock: started at tick 5000 and now at 65000,
    // it began 60000 ms ago.
    const qint64 started = os::processStartTick(QCoreApplication::applicationPid());
    if (started < 0)
        return {};
    return QDateTime::currentDateTime().addMSecs(started - os::tickCount());
}

template <typename Function>
Function resolveExport(QLibrary *library, const char *name)
{
    // Null when the library does not export the name, so callers test the result. The cast checks
    // nothing: Function has to match the exported signature exactly.
    return reinterpret_cast<Function>(library->resolve(name));
}

} // namespace

ZDrovCloudSvrProxy::ZDrovCloudSvrProxy(QObject *parent)
    : ZCloudSvrProxy(parent)
    , m_accountSdkMgr(new ZLumoAccountSdkMgr(this))
    , m_lumoDlgLibrary(std::make_unique<QLibrary>())
{
    if (drovApp && drovApp->isEnableDrovApp()) {
        connect(this, &ZCloudSvrProxy::lumoInited, this, &ZDrovCloudSvrProxy::onLumoInited);
        connect(drovApp, &QCoreApplication::aboutToQuit, this, &ZDrovCloudSvrProxy::onAboutToQuit);
        // While the timing still runs, its signal starts onThreadTiming(); otherwise the call is
        // queued, so that either way it comes from the event loop and not from within this
        // constructor.
        const ZThreadTiming *timing = drovApp->getThreadTiming();
        if (timing && !timing->isThreadTimingFinished())
            connect(timing, &ZThreadTiming::threadTiming, this, &ZDrovCloudSvrProxy::onThreadTiming,
                    Qt::QueuedConnection);
        else
            QMetaObject::invokeMethod(this, "onThreadTiming", Qt::QueuedConnection);
        connect(drovApp, &ZDrovApplication::firstFileOpenedFinished, this,
                &ZDrovCloudSvrProxy::onFirstFileOpenedFinished);
    }
    connect(m_accountSdkMgr, &ZLumoAccountSdkMgr::sigForceLoginClose, this,
            &ZDrovCloudSvrProxy::signal_forceLoginClose);
    setProperty("supportLumoCheck", true);
}

ZDrovCloudSvrProxy::~ZDrovCloudSvrProxy()
{
    // The library's own clean-up runs while its code is still loaded, and before the instance
    // mutex is let go. The pointer is null if this object did not load the library.
    if (m_lumoDlgFree)
        m_lumoDlgFree();
    m_lumoDlgInit = nullptr;
    m_lumoDlgFree = nullptr;
    m_instanceMutex.reset();
}

void ZDrovCloudSvrProxy::initDrovLumoIpc()
{
    ZPerfScope perf("ZDrovCloudSvrProxy::initDrovLumoIpc");
    initLumoIpc();
}

QString ZDrovCloudSvrProxy::lumoIpcCall(const ardo::lumo::LumoIpcArg &record, QObject *receiver, const QString &slot)
{
    return namedCall(cloudproxy::LumoIpcCallMethod, record, receiver, slot);
}

void ZDrovCloudSvrProxy::lumoIpcCall(const QString &method, const QMap<QString, QString> &arguments)
{
    // With no receiver and no slot the answer goes nowhere, and the string that the other overload
    // returns is dropped.
    lumoIpcCall(cloudproxy::lumoIpcArg(method, arguments), nullptr, QString());
}

void ZDrovCloudSvrProxy::onLumoInited()
{
    // A repeated lumoInited must not get past here: the connections below would be made twice,
    // each event would be handled twice, and the helpers would be created anew.
    if (m_inited)
        return;
    m_inited = true;
    initV7Connect();
    connect(this, &ZCloudSvrProxy::loginStatusChanged, this, &ZDrovCloudSvrProxy::onLoginStatusChanged);

    ZLumoEventObject *events = lumoEventObject();
    connect(events, &ZLumoEventObject::SocketConnected, this, &ZDrovCloudSvrProxy::socketConnected);
    // Asked at each connection, not just the first. As slots run in the order in which they were
    // connected, socketConnected() is reached before the request goes out.
    connect(events, &ZLumoEventObject::SocketConnected, this,
            [this] { asyncCall(QString::fromLatin1(ListSetAsideFiles)); });
    connect(events, &ZLumoEventObject::SocketDisConnected, this, &ZDrovCloudSvrProxy::socketDisconnected);
    connect(events, &ZLumoEventObject::signal_notify, this, &ZDrovCloudSvrProxy::on_notify);
    connect(events, &ZLumoEventObject::signal_broadcast, this, &ZDrovCloudSvrProxy::on_broadcast);
    connect(events, &ZLumoEventObject::signal_broadcastEx, this, &ZDrovCloudSvrProxy::on_broadcastEx);
    connect(events, &ZLumoEventObject::signal_roamingImportChange, this, &ZDrovCloudSvrProxy::on_roamingImportChange);
    connect(events, &ZLumoEventObject::signal_roamingChange, this, &ZDrovCloudSvrProxy::on_roamingChange);
    connect(events, &ZLumoEventObject::signal_notifyRecentFileListChanged, this,
            &ZDrovCloudSvrProxy::notifyRecentFileListChanged);
    connect(events, &ZLumoEventObject::signal_notifyRecentFileStateChanged, this,
            &ZDrovCloudSvrProxy::notifyRecentFileStateChanged);
    connect(events, &ZLumoEventObject::signal_notifyNewMsgList, this, &ZDrovCloudSvrProxy::notifyNewMsgListArrived);
    connect(events, &ZLumoEventObject::signal_notifyNewMsgListV2, this, &ZDrovCloudSvrProxy::notifyNewMsgListArrivedV2);
    connect(events, &ZLumoEventObject::signal_notifyCloudDocOpening, this,
            &ZDrovCloudSvrProxy::signal_notifyCloudDocOpening);
    connect(events, &ZLumoEventObject::signal_notifyActionsMapDefault, this,
            &ZDrovCloudSvrProxy::onNotifyActionsMapDefault);
    // The same signal also reaches onNotifyActionsMapDefault() above; this second receiver picks
    // out one type of notice and leaves the others alone.
    connect(events, &ZLumoEventObject::signal_notifyActionsMapDefault, this, [](const QMap<QString, QString> &notice) {
        if (notice.value("type") != QLatin1String(SetAsideAction))
            return;
        // A name in "keptAs" decides first: with it the file counts as set aside, even if
        // "unreadable" is filled too. Without it "unreadable" goes before "unwritable", and a
        // notice with none of the three still ends in tellOfSetAsideFile().
        if (notice.value("keptAs").isEmpty() && !notice.value("unreadable").isEmpty())
            tellOfUnreadableFile(notice.value("what"), notice.value("path"), notice.value("unreadable"));
        else if (notice.value("keptAs").isEmpty() && !notice.value("unwritable").isEmpty())
            tellOfUnwritableFile(notice.value("what"), notice.value("path"), notice.value("unwritable"));
        else
            tellOfSetAsideFile(notice.value("what"), notice.value("keptAs"));
    });
    connect(events, &ZLumoEventObject::signal_notifyShowWebViewPage, this,
            &ZDrovCloudSvrProxy::on_notifyShowWebViewPage);
    connect(events, &ZLumoEventObject::signal_notifyLumoRpcException, this,
            &ZDrovCloudSvrProxy::on_notifyLumoRpcException);
    connect(events, &ZLumoEventObject::signal_notifyRadarBackupAction, this,
            &ZDrovCloudSvrProxy::notifyRadarBackupAction);

    connect(&m_nextDayLoginTimer, &QTimer::timeout, this, &ZDrovCloudSvrProxy::onCheckNextDayLoginStatus);
    if (drovApp) {
        connect(drovApp, &ZDrovApplication::lastMainWindowAboutQueryClose, this,
                &ZDrovCloudSvrProxy::onLastMainWindowAboutQueryClose);
        // Created in the enabled shell alone and kept until the destructor.
        if (drovApp->isEnableDrovApp())
            m_instanceMutex = std::make_unique<os::NamedMutex>(InstanceMutexName);
    }
    m_deleteLocalMgr = new ZDrovCloudDeleteLocalMgr(this);
    m_cloudDocsPrintMgr = new ZDrovCloudDocsPrintMgr(this);
}

void ZDrovCloudSvrProxy::initV7Connect()
{
    if (!cloudproxy::isV7CloudMode())
        return;
    // The base class makes its own connections first. The document centre's login signal then
    // leads to the same slot as the service's; it is connected by name because the object is known
    // just as a QObject, and uniquely so that a repeated call adds nothing.
    ZCloudSvrProxy::initV7Connect();
    const IZdcSvrProxy *documentCentre = drovApp ? drovApp->zdcService() : nullptr;
    if (QObject *events = documentCentre ? documentCentre->eventObject() : nullptr)
        connect(events, SIGNAL(signalLoginStatusChanged()), this, SLOT(onLoginStatusChanged()), Qt::UniqueConnection);
}

void ZDrovCloudSvrProxy::on_notifyShowWebViewPage(const NotifyShowWebPageArg &)
{
    // The cloud module opens the pages it asks for itself.
}

void ZDrovCloudSvrProxy::on_notifyLumoRpcException(const NotifyLumoRpcExceptionArg &)
{
    // The cloud module reports its own failures.
}

void ZDrovCloudSvrProxy::onAboutToQuit()
{
    // Nothing of the cloud module needs the shell's word before it quits.
}

// The dialog library of the cloud module

bool ZDrovCloudSvrProxy::_initLumoDlg()
{
    // Every use of the dialog library passes here. A file that is missing leaves the flag unset,
    // so the next call looks again; one that exists but fails to load sets it, and later calls
    // answer false without another try.
    if (lumoDlgInitialised)
        return m_lumoDlgLibrary->isLoaded();
    std::optional<ZDrovScopeStubPerfUtil> perf;
    // exchange() yields the old value, false for the first caller alone. The optional keeps the
    // stub alive until the method returns, so the plugin's loading is timed as well.
    if (!std::exchange(lumoDlgLoadTimed, true))
        perf.emplace("DrovaneLumoDlgInit", "ZDrovCloudSvrProxy::_initLumoDlg", true);
    if (!m_lumoDlgLibrary->isLoaded()) {
        const QString file =
            zrt::pluginconfig::getPluginPath(LumoDlgModule, QString()) + '/' + os::libraryFileName(LumoDlgModule);
        if (QFileInfo::exists(file)) {
            m_lumoDlgLibrary->setFileName(file);
            m_lumoDlgLibrary->load();
            m_lumoDlgInit = resolveExport<void (*)()>(m_lumoDlgLibrary.get(), "LumoDlgInit");
            m_lumoDlgFree = resolveExport<void (*)()>(m_lumoDlgLibrary.get(), "LumoDlgFree");
            // Runs before any other export is called, and before the flag tells later callers that
            // the library is ready.
            if (m_lumoDlgInit)
                m_lumoDlgInit();
            lumoDlgInitialised = true;
        }
        // The plugin of the same name is loaded too, even when the library file was not found; the
        // result still speaks of the library alone.
        ZPluginManager *plugins = drovApp ? drovApp->getPluginMgr() : nullptr;
        if (ZPlugin *plugin = plugins ? plugins->getPlugin(LumoDlgModule) : nullptr;
            plugin && plugin->state() != ZPlugin::Loaded)
            plugin->load();
    }
    return m_lumoDlgLibrary->isLoaded();
}

QObject *ZDrovCloudSvrProxy::lumoDlgObj()
{
    using DialogObject = QObject *(*)();
    if (!_initLumoDlg())
        return nullptr;
    // Resolved once, and after the library is known to be loaded: resolved earlier, a null would
    // be remembered for the rest of the process.
    static const auto dialogObject = resolveExport<DialogObject>(m_lumoDlgLibrary.get(), "LumoDlgObj");
    return dialogObject ? dialogObject() : nullptr;
}

QMap<QString, QString> ZDrovCloudSvrProxy::zlumoDlg_funcCall(const QString &function,
                                                             const QMap<QString, QString> &arguments)
{
    using Function = QMap<QString, QString> (*)(const QMap<QString, QString> &);
    if (!_initLumoDlg())
        return {};
    // The name changes from call to call, so the pointer cannot be kept in a static as elsewhere.
    // The named export must take and return a string map; an empty result may mean a missing
    // library, a missing export or an empty answer.
    const auto call = resolveExport<Function>(m_lumoDlgLibrary.get(), function.toLatin1().constData());
    return call ? call(arguments) : QMap<QString, QString>();
}

// The result tells whether the command was meant for the dialogs, not whether it was carried out:
// with the right target it is true even if the library cannot be loaded.
bool ZDrovCloudSvrProxy::notifyCommand(const QString &command, const QString &target, const QObject *sender)
{
    using RespondToCommand = void (*)(const QString &, const QObject *);
    if (command.isEmpty() || target.compare(lumoDlgObjIdentifier(), Qt::CaseInsensitive) != 0)
        return false;
    if (!_initLumoDlg())
        return true;
    // Connected before the command is handed over, so that a result emitted during that call is
    // not lost. Commands come repeatedly, and without the unique connection one result would be
    // passed on several times.
    if (QObject *dialogObject = lumoDlgObj())
        connect(dialogObject, SIGNAL(commandResultNotify(bool, const QString &, const QObject *)), this,
                SLOT(onLumoDlgObjCommandResult(bool, const QString &, const QObject *)), Qt::UniqueConnection);
    static const auto respond = resolveExport<RespondToCommand>(m_lumoDlgLibrary.get(), "respondToCommand");
    if (respond)
        respond(command, sender);
    return true;
}

void ZDrovCloudSvrProxy::onLumoDlgObjCommandResult(bool ok, const QString &result, const QObject *sender)
{
    emit notifyCommandResult(ok, result, lumoDlgObjIdentifier(), sender);
}

void ZDrovCloudSvrProxy::jsonParseFromCmd(const QString &command)
{
    // Without a main window or its central area the command is dropped.
    ZDrovMainWindow *window = cloudproxy::currentMainWindow();
    if (ZDrovCentralArea *area = window ? window->centralArea() : nullptr)
        area->handToStartPage(command);
}

// The agreement update and the daily login

bool ZDrovCloudSvrProxy::isNeedShowProtocol()
{
    // Read once per process, so a change of the settings shows after a restart. With neither value
    // stored the answer is no: the first defaults to true, the second to false, and both are
    // needed.
    static const bool needed = [] {
        zrt::ZArdoCloudSettings settings;
        settings.beginGroup("usercenter");
        return settings.value("protocolupdateEnableV3", true).toBool()
               && settings.value("needShowProtocolUpdate", false).toBool();
    }();
    return needed;
}

void ZDrovCloudSvrProxy::_checkIfShowProtocolUpdateDlg()
{
    using CheckDialog = void (*)();
    if (m_protocolChecked)
        return;
    // Set ahead of the tests, so this object makes one attempt, even if that ends at a missing
    // library.
    m_protocolChecked = true;
    if (!isNeedShowProtocol())
        return;
    zrt::ZArdoCloudSettings settings;
    settings.beginGroup("usercenter");
    // Skipping empty parts lets several spaces stand between date and time; joined by one space
    // they fit LoginTimeFormat. A missing value gives no parts, and the check goes on.
    const QStringList parts = settings.value("manual_login_datetime").toString().split(' ', Qt::SkipEmptyParts);
    if (parts.size() == 2) {
        // A login made by hand since this process started has shown the agreement already.
        const QDateTime loginTime = QDateTime::fromString(parts.join(' '), LoginTimeFormat);
        const QDateTime started = processStartTime();
        // msecsTo() counts from the login to the start: a login at 10:05 in a process begun at
        // 10:00 gives -300000 and ends the check, one at 09:00 gives 3600000 and does not. Equal
        // times end it too.
        if (loginTime.isValid() && started.isValid() && loginTime.msecsTo(started) <= 0)
            return;
    }
    if (!_initLumoDlg())
        return;
    static const auto check = resolveExport<CheckDialog>(m_lumoDlgLibrary.get(), "checkIfShowProtocolUpdateDlg");
    if (check)
        check();
}

void ZDrovCloudSvrProxy::_updateLoginStateCheckInterval()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime nextDay(now.date().addDays(1), QTime(0, 0));
    zacctoutsdk::ZAccountSdkProxy *sdk = cloudproxy::accountSdk();
    zacctoutsdk::IAccountService *service = sdk ? sdk->getAccountService() : nullptr;
    const zacctoutsdk::ILoginState *state = service ? service->loginState() : nullptr;
    const qint64 delay = state ? state->delayMs() : 0;
    // Local midnight plus the account's delay, which is 0 without a login state: at 23:00 with a
    // delay of 120000 ms the timer gets 3600000 + 120000 = 3720000 ms.
    const qint64 interval = delay + now.msecsTo(nextDay);
    // A negative delay can bring the sum to 0 or below, and then no check is left pending. The
    // timer fires once, so it has to be set anew for the following day.
    if (interval >= 1) {
        if (m_nextDayLoginTimer.isActive())
            m_nextDayLoginTimer.stop();
        m_nextDayLoginTimer.setSingleShot(true);
        m_nextDayLoginTimer.start(int(interval));
    } else {
        m_nextDayLoginTimer.stop();
    }
}

void ZDrovCloudSvrProxy::_sendLoginReport(const QString &text, bool flag)
{
    if (!isLogined()) {
        // Without a login a pending check would have no account to report on. With one, the timer
        // is set even if there is no collector to send the report.
        m_nextDayLoginTimer.stop();
        return;
    }
    _updateLoginStateCheckInterval();
    if (ZDrovCloudCollectInfoMgr *collector = drovApp ? drovApp->getCloudCollectInfoMgr() : nullptr)
        collector->sendLoginReport(text, flag);
}

void ZDrovCloudSvrProxy::_sendDocCreateCloudStatusInfo()
{
    ZDrovCloudCollectInfoMgr *collector = drovApp ? drovApp->getCloudCollectInfoMgr() : nullptr;
    if (isLogined() && collector)
        collector->sendDocCreateCloudStatusInfo();
}

void ZDrovCloudSvrProxy::_notifyDrovStartRun()
{
    asyncCall("notifyDrovStartRun", {}, nullptr, QString());
}

// Small account helpers

void ZDrovCloudSvrProxy::_updateCompanyInfoCache(const QString &key, const QVariant &value)
{
    // The values are kept per user, in a group named by the id within "usercenter"; without an id
    // there is no such group, and the value is dropped.
    const QString userId = queryLoginInfo("userID").toString();
    if (userId.isEmpty())
        return;
    zrt::ZArdoCloudSettings settings;
    settings.beginGroup("usercenter");
    settings.beginGroup(userId);
    settings.setValue(key, value);
}

bool ZDrovCloudSvrProxy::_isNeedSyncWorkspaceId(const QString &workspaceId)
{
    zacctoutsdk::ZAccountSdkProxy *sdk = cloudproxy::accountSdk();
    // Without the SDK, its switch or an account nothing is to be synchronised; otherwise any
    // difference between the two ids is enough.
    if (!sdk || !sdk->isEnable("syncWorkspaceId"))
        return false;
    const zacctoutsdk::IAccount *account = sdk->getAccount(QString());
    return account && account->workspaceId() != workspaceId;
}

QString ZDrovCloudSvrProxy::_fetchMemberExpireTime()
{
    // A missing value and one that is no number both read as 0, which stands for no expiry time
    // and gives an empty string.
    const quint64 seconds = zrt::ZArdoCloudSafeSettings().value("expiretime", 0).toULongLong();
    if (seconds == 0)
        return {};
    const QDateTime time = QDateTime::fromSecsSinceEpoch(qint64(quint32(seconds)));
    return time.isValid() ? time.toString("yyyy-MM-dd") : QString();
}

QString ZDrovCloudSvrProxy::getMemberExpireTime()
{
    return _fetchMemberExpireTime();
}

void ZDrovCloudSvrProxy::addForceLoginShowToastTask()
{
    if (m_accountSdkMgr && zrt::zcmc::support("OfflineUseComp"))
        m_accountSdkMgr->addForceLoginShowToastTask();
}

void ZDrovCloudSvrProxy::asyncCloseDrovMainWindow()
{
    // Closes nothing by itself: onCloseDrovMainWindow() runs when the work area manager next emits
    // this signal.
    connect(ZDrovWorkAreaManagerProxy::instance(), &ZDrovWorkAreaManagerProxy::firstMainwindowShownFinished, this,
            &ZDrovCloudSvrProxy::onCloseDrovMainWindow);
}

bool ZDrovCloudSvrProxy::canCreateEnterprise()
{
    return zrt::zcmc::support("ARDOPlusEntrance");
}

bool ZDrovCloudSvrProxy::isArdoplusValid()
{
    // Asks for the same feature as canCreateEnterprise(), so switching it affects both.
    return zrt::zcmc::support("ARDOPlusEntrance");
}

bool ZDrovCloudSvrProxy::checkDocCooperativeStatus(QWidget *loadingWidget, QWidget *page, int documentId,
                                                   const QString &fileId, const QString &fileName, const QString &from,
                                                   qint64 version, bool cooperation, bool onlineMode, bool finalFile,
                                                   bool flag)
{
    using CheckStatus = bool (*)(QWidget *, QWidget *, int, const QString &, const QString &, const QString &, qint64,
                                 bool, bool, bool, bool);
    // False may mean that the feature is off, that the library or its export is missing, or that
    // the check itself said no; callers cannot tell these apart. The last four arguments are all
    // bool, so the compiler would not notice if two changed places.
    if (!zrt::zcmc::boolValue("ShareUnified", "checkDocCooperativeStatus"))
        return false;
    if (!_initLumoDlg())
        return false;
    static const auto check = resolveExport<CheckStatus>(m_lumoDlgLibrary.get(), "CheckDocCooperativeStatus");
    return check
           && check(loadingWidget, page, documentId, fileId, fileName, from, version, cooperation, onlineMode,
                    finalFile, flag);
}

void ZDrovCloudSvrProxy::startLumoProcess(const QString &, bool)
{
    // The suite's service takes no further arguments, and a connected one is never started again.
    ZCloudSvrProxy::startLumoProcess();
}

// No network diagnosis comes with the suite's cloud service: every caller then takes its own road (the repair tool,
// the next mode, an error answer).
bool ZDrovCloudSvrProxy::startDiagnosis(int mode, const QString &scene, int &, const QString &)
{
    // The int reference is left as the caller set it, so the returned false is the sole answer.
    // The scene is filled in last, which keeps a marker such as "%1" in its text from being
    // replaced.
    ZxLoggerLite::writeInfo(
        QStringLiteral("ZDrovCloudSvrProxy"),
        QStringLiteral("no network diagnosis is available (mode %1, scene %2)").arg(mode).arg(scene));
    return false;
}

// The login guide is the cloud service's: it is told that this device is in use, and answers nothing.
void ZDrovCloudSvrProxy::updateVipLoginGuideActiveDeviceInfo()
{
    asyncCall(QStringLiteral("updateVipLoginGuideActiveDeviceInfo"));
}
