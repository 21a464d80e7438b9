#include "zdrovapplication_p.h"

#include "app/boot/packagededition.h"
#include "app/boot/zdrovapplicationnativeeventfilter.h"
#include "app/boot/zdrovsplashscreen.h"
#include "app/boot/zdrovsysinfo.h"
#include "app/boot/zdrovtouchfeedback.h"
#include "app/boot/znpsdrovhelper.h"
#include "app/report/tracingsetup.h"
#include "backup/zdrovbackupmanager.h"
#include "backup/zdrovsecuritydocstatemgr.h"
#include "backup/zdrovworkareamanagerproxy.h"
#include "cloud/files/zdrovcloudfilesmgr.h"
#include "cloud/files/zdrovcloudfilesstatusmgr.h"
#include "cloud/files/zdrovlaunchaimgr.h"
#include "cloud/files/zfiletransferproxy.h"
#include "cloud/recent/zlastrecordmgr.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "diagnostics/crash/forcekilllist.h"
#include "diagnostics/stats/zdrovappinfocollectmgr.h"
#include "diagnostics/stats/zdrovcloudcollectinfomgr.h"
#include "diagnostics/stats/zdrovindependentinfocollectmgr.h"
#include "diagnostics/stats/zdrovipccloseerrorinfocollectmgr.h"
#include "diagnostics/stats/zdrovplugincollectinfomgr.h"
#include "diagnostics/testrunner/ztestrunnerv2.h"
#include "diagnostics/timing/zdrovstartupcounter.h"
#include "diagnostics/timing/ztimeoutsender.h"
#include "diagnostics/trace/zdrovperfutil.h"
#include "diagnostics/trace/zperfscope.h"
#include "diagnostics/trace/ztrace.h"
#include "diagnostics/trace/ztraceconfig.h"
#include "dockpanel/script/zdrovjsapiclient.h"
#include "dockpanel/script/zdrovjsapistartpagehandler.h"
#include "dozovov/account/zaccountsdkproxy.h"
#include "dozovov/core/inputaids.h"
#include "dozovov/input/menukeys.h"
#include "dozovov/input/zxgesturesink.h"
#include "dozovov/morph/zmorphmanager.h"
#include "dozovov/plugin/zpluginmanager.h"
#include "dozovov/remote/izsslpinmgr.h"
#include "dozovov/remote/zdomainmgr.h"
#include "dozovov/remote/zlantrel.h"
#include "dozovov/stats/zdcinfoc.h"
#include "dozovov/theme/zdroviconthememgr.h"
#include "dozovov/theme/zfonthelper.h"
#include "dozovov/theme/zthemeloader.h"
#include "exam/zardoexamclientprocess.h"
#include "mainwindow/window/zdrovaero.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/fontdatabasewarmup.h"
#include "os/manifest.h"
#include "os/programs.h"
#include "pages/plugin/zdrovpluginwidgetfactory.h"
#include "plugins/apps/zdrovapprunner.h"
#include "plugins/apps/zdrovclientsvrproxy.h"
#include "plugins/create/zdrovcreatefilepanelproxy.h"
#include "plugins/search/zdrovsearchhandlermgr.h"
#include "resourcemanagement/host/zdrovprocesshost.h"
#include "resourcemanagement/host/zdrovrodiwidgetmgr.h"
#include "resourcemanagement/resources/zdrovresourcemanager.h"
#include "startup/core/zdrovstartup.h"
#include "startup/switching/ztimezonemanager.h"
#include "style/remoteconfig/zdrovlantrelhandler.h"
#include "style/remoteconfig/zdrovripplecombutil.h"
#include "style/skin/zdrovskin.h"
#include "tabs/panes/zdrovtipsmanage.h"
#include "util/remote/zdrovonlinecfgmgrimpl.h"
#include "util/remote/zglobaloverlaybannerproxy.h"
#include "util/settings/zcoldstartupcheck.h"
#include "util/system/zdrovappidlesvr.h"
#include "util/widgets/accessibility/zaccessiblefactory.h"
#include "zrt/product.h"
#include "zrt/settings.h"
#include "zrt/zcmc.h"
#include "zrt/zlibrary.h"

#include <QAccessible>
#include <QLibrary>
#include <QTimer>
#include <private/qguiapplication_p.h>

namespace {

constexpr int PushRegistrationDelayMs = 5000;

/// Set for as long as the private part exists, which a cast of the toolkit's instance could not tell.
ZDrovApplication *s_instance = nullptr;

bool isApplicationNamed(const QStringList &names)
{
    return names.contains(QCoreApplication::applicationName(), Qt::CaseInsensitive);
}

template <typename Manager>
Manager *createTraced(const char *spanName, QObject *parent)
{
    const auto span = startTraceSpanIfTracing(spanName);
    return new Manager(parent);
}

template <typename Pointer>
void destroy(Pointer &pointer)
{
    delete pointer;
    pointer = nullptr;
}

/// The toolkit makes the table by which it blends text's coverage (8,000 powers) when the first text is drawn, and
/// makes it without a lock: the font thread makes it here, and the constructor waits for that thread before anything
/// is painted.
void prepareTextBlending()
{
    if (QGuiApplicationPrivate *const gui = QGuiApplicationPrivate::instance())
        (void)gui->colorProfileForA8Text();
}

/// Spares the toolkit its accessibility updates, unless somebody has already asked for them.
void muteAccessibilityUpdates()
{
    const ZPerfScope perf("accessible::install");
    const auto span = startTraceSpanIfTracing("drov.Application.accessibleInstall");
    if (const QAccessible::UpdateHandler previous = QAccessible::installUpdateHandler([](QAccessibleEvent *) {}))
        QAccessible::installUpdateHandler(previous);
}

} // namespace

ZDrovApplication::ZDrovApplication(int &argc, char **argv, const QString &appName, const QString &productName,
                                   const QString &version)
    : ZCoreApplication(argc, argv, appName, productName, version)
    , d(std::make_unique<ZDrovApplicationPrivate>(this))
{
    s_instance = this;
    // Read meanwhile, for the skin that the managers below make.
    ZThemeLoader::prepareDefaultTheme();
    // The skin asks for the interface family, which the database answers only after asking the font configuration.
    const os::FontDatabaseWarmUp fontDatabase([] {
        (void)ZFontHelper::uiFontFamily();
        prepareTextBlending();
    });
    d->clientService = new ZDrovClientSvrProxy(this);
    d->cloudSvrProxy = new ZDrovCloudSvrProxy(this);
    d->searchHandlerMgr = new ZDrovSearchHandlerMgr(this);
    d->fileTransferProxy = new ZFileTransferProxy(this);
    d->onlineCfgMgr = new ZDrovOnlineCfgMgrImpl(this);

    const ZPerfScope perf("ZDrovApplication::ZDrovApplication");
    const auto span = startTraceSpanIfTracing("drov.ZDrovApplication.constructor");
    ZDrovStartupCounter::instance()->recordStartupBegin();
    ZDrovPerfUtil::updateCustomPerfData("ZDrovApplicationConstructorStart");
    ZColdStartupCheck::updateColdStartupReg();

    d->prepareProcess();
    d->sysInfo = new ZDrovSysInfo(this);
    // File-type icons are looked up in the icon theme when they are first drawn, so nothing is primed here.
    d->iconThemeMgr = createTraced<ZDrovIconThemeMgr>("drov.Application.initIconItems", this);
    d->initV7Env();
    // A check that found new addresses may have made this an intranet deployment.
    if (const ZDomainMgr *domains = getDomainMgr()) {
        connect(domains, &ZDomainMgr::configsCheckFinished, d.get(), [this](bool ignore) {
            if (!ignore)
                d->initV7Env();
        });
    }

    if (isEnableDrovApp()) {
        d->createShellManagers();
        d->connectShellManagers();
        d->initWindowIcon();
        d->initFont();
        if (!isDrovShelllessMode())
            d->loadDrivers();
        ZTestRunnerV2::instance()->init();
        if (zrt::zcmc::support("DrovCustomDialog"))
            setupDnsHook();
    }

    // No permission handler is registered: no part of the suite asks the base library for a permission.
    installNativeEventFilter(d->messageFilter.get());
    installNativeEventFilter(d.get());
    d->startBackgroundServices();

    ZDrovPerfUtil::updateCustomPerfData("ZDrovApplicationConstructorEnd");
    initRippleEffectConfig();
    d->watchTraceConfiguration();
}

ZDrovApplication::~ZDrovApplication()
{
    d->closing = true;
    // A window that the close chain has not taken must go while the managers that it uses are still there.
    disconnect(this, &ZDrovApplication::lastMainWindowClosed, nullptr, nullptr);
    for (const QPointer<ZDrovMainWindow> &window : std::exchange(d->mainWindowStack, {}))
        delete window;
    delete d->modalProxy;
    sendPostedEvents(nullptr, QEvent::DeferredDelete);

    traceShutdown();
    if (isEnableDrovApp())
        removeSelfFromForceKillList();
    removeNativeEventFilter(d.get());
    removeNativeEventFilter(d->messageFilter.get());
    ZDrovPluginWidgetFactory::clearFactory();
    if (ZDrovTipsManage *tips = ZDrovTipsManage::instance())
        tips->destroyTips();
    d->destroyManagers();
    PerfProxy::PerfEnvTermImpl();
    s_instance = nullptr;
}

ZDrovApplication *ZDrovApplication::instance()
{
    return s_instance;
}

ZDrovApplicationPrivate::ZDrovApplicationPrivate(ZDrovApplication *application)
    : q(application)
    , messageFilter(std::make_unique<ZDrovApplicationNativeEventFilter>(this))
    , touchFeedback(std::make_unique<ZDrovTouchFeedback>())
{
}

ZDrovApplicationPrivate::~ZDrovApplicationPrivate() = default;

void ZDrovApplicationPrivate::prepareProcess()
{
    // The shell posts its own quit event when the last main window has left the stack.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    // A desktop session that ends asks its programs to save first, and the toolkit would then close every window and
    // call the session's end off for each one still open: the close chain's windows stay open while it asks, so the
    // shell would call off every such end and close all the same. The session's last word ends the shell by the close
    // chain instead, and what that cannot finish the end of the display keeps.
    QGuiApplication::setFallbackSessionManagementEnabled(false);

    if (zrt::uwp::isUwpVersion()) {
        _repairUwpRegistry();
        QTimer::singleShot(PushRegistrationDelayMs, this, &ZDrovApplicationPrivate::_regWNS);
    }
    if (!q->isDrovShelllessMode() && q->isEnableDrovApp()) {
        const auto span = startTraceSpanIfTracing("drov.Application.setupTranslators");
        q->setupTranslators({QCoreApplication::applicationName()});
    }
    {
        const ZPerfScope perf("registerRecognizers");
        const auto span = startTraceSpanIfTracing("drov.Application.registerRecognizers");
        if (dozovov::isTouchSupportEnabled())
            ZxGestureSink::registerRecognizers();
    }
    setAppUserModelId(q->getAppUserModelID());

    if (isApplicationNamed({"ardo", "slyd", "calq", "ardooffice"}) || zrt::componentType() == zrt::ComponentPdf) {
        const ZPerfScope perf("ZDrovApplication:Constructor:ZPluginManager:getInstance");
        if (ZPluginManager *plugins = ZPluginManager::getInstance())
            plugins->setAutoLoadRunner(false);
    }
    if (q->isDrovShelllessMode() && !dozovov::isAccessibilityKeyboardEnabled())
        muteAccessibilityUpdates();

    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings, true);
    QCoreApplication::setAttribute(Qt::AA_DontShowIconsInMenus, false);
}

// The order matters: a manager may ask the application for those before it while it is being built.
void ZDrovApplicationPrivate::createShellManagers()
{
    {
        const auto span = startTraceSpanIfTracing("drov.Application.checkCrashInfo");
        addSelfToForceKillList();
        if (ZDcInfoC *statistics = q->getDcInfo())
            statistics->ensurePolished();
    }
    appInfoCollectMgr = new ZDrovAppInfoCollectMgr(q);
    cloudCollectInfoMgr = new ZDrovCloudCollectInfoMgr(q);
    ipcCloseErrorInfoCollectMgr = new ZDrovIpcCloseErrorInfoCollectMgr(q);
    independentInfoCollectMgr = new ZDrovIndependentInfoCollectMgr(q);
    processHost = new ZDrovProcessHost(q);
    connect(processHost, &ZDrovProcessHost::halvernNotify, cloudSvrProxy, &ZDrovCloudSvrProxy::onHalvernNotify);
    examClientProcess = new ZArdoExamClientProcess(q);

    resourceManager = createTraced<ZDrovResourceManager>("drov.Application.resourceMgr", q);
    backupMgr = createTraced<ZDrovBackupManager>("drov.Application.backupMgr", q);
    startup = createTraced<ZDrovStartup>("drov.Application.startupInfo", q);
    idleSvr = new ZDrovAppIdleSvr(q);
    morphManager = new ZMorphManager(q);
    skin = createTraced<ZDrovSkin>("drov.Application.skin", q);
    aero = createTraced<ZDrovAero>("drov.Application.aero", q);
    cloudFilesStatusMgr = new ZDrovCloudFilesStatusMgr(q);
    // The design widgets' look was registered as the application object came up (ZResourceLoader::loadLook).
    ZNpsDrovHelper::install();

    cloudSvrProxy->initDrovLumoIpc();
    connect(cloudSvrProxy, &ZDrovCloudSvrProxy::loginStatusChanged, this,
            &ZDrovApplicationPrivate::on_cloudSvr_loginStatusChanged);
    connect(cloudSvrProxy, &ZDrovCloudSvrProxy::signal_notifyCloudDocOpening, this,
            [this](const QString &from) { on_cloudSvr_cloudDocOpening(from); });
    connect(q, &ZDrovApplication::lastMainWindowClosed, cloudSvrProxy, &ZDrovCloudSvrProxy::onLastMainWindowClosed);

    splashScreen = new ZDrovSplashScreen(q);
    cloudFilesMgr = new ZDrovCloudFilesMgr(q);
    launchAiMgr = new ZDrovLaunchAiMgr(q);
    rodiWidgetMgr = new ZDrovRodiWidgetMgr(q);
    pluginCollectInfoMgr = new ZDrovPluginCollectInfoMgr(q);
    securityDocStateMgr = new ZDrovSecurityDocStateMgr(q);
    if (zrt::zcmc::support("DetectTimeZone")) {
        timeZoneMgr = new ztimezone::ZTimeZoneManager(q);
        watchTimeZone();
    }
    ZDrovWorkAreaManagerProxy::instance();
    appRunner = new ZDrovAppRunner(q);
}

void ZDrovApplicationPrivate::connectShellManagers()
{
    using Self = ZDrovApplicationPrivate;
    connect(q, &ZDrovApplication::lastMainWindowClosed, this, &Self::on_this_lastMainWindowClosed);
    connect(q, &ZDrovApplication::firstFileOpenedFinished, this, &Self::on_firstFileOpenFinished);
    connect(q, &ZDrovApplication::firstMainwindowShown, this, &Self::on_firstMainwindowShown);
    connect(q, &ZDrovApplication::aboutToQuit, this, &Self::on_this_aboutToQuit);
    connectProcessHost();
    connect(examClientProcess, &ZArdoExamClientProcess::sigNotifyApplicationQuit, this,
            &Self::on_processHost_notifyApplicationQuit);
    if (q->isDrovShelllessMode())
        connect(q, &ZDrovApplication::appSkinSubPackageAdded, skin, &ZDrovSkin::respondToAppSkinSubPackageAdd);
}

void ZDrovApplicationPrivate::connectProcessHost()
{
    using Host = ZDrovProcessHost;
    using Self = ZDrovApplicationPrivate;
    const auto serve = [this](auto signal, auto slot) { connect(processHost, signal, this, slot); };

    serve(&Host::setModal, &Self::on_processHost_setModal);
    serve(&Host::drovRequestHelpInfo, &Self::on_processHost_requestHelpInfo);
    serve(&Host::showOpenFileDialog, &Self::on_processHost_showOpenFileDialog);
    connect(processHost, &Host::showSaveAsDialog, q, &ZDrovApplication::on_processHost_showSaveAsDialog);
    serve(&Host::drovMessageBox, &Self::on_processHost_drovMessageBox);
    serve(&Host::drovNewFiles, &Self::on_processHost_drovNewFiles);
    serve(&Host::drovPrintFiles, &Self::on_processHost_drovPrintFiles);
    connect(processHost, &Host::drovOpenFiles, this, &Self::on_processHost_drovOpenFiles, Qt::QueuedConnection);
    serve(&Host::drovTestFiles, &Self::on_processHost_drovTestFiles);
    serve(&Host::drovZalWebStartup, &Self::on_processHost_drovZalWebStartup);
    serve(&Host::drovPluginFiles, &Self::on_processHost_drovPluginFiles);
    serve(&Host::notifyDrovSingleDocument, &Self::on_processHost_notifyDrovSingleDocument);
    serve(&Host::setAppEditting, &Self::on_processHost_setAppEditting);
    serve(&Host::applicationDestroyed, &Self::on_processHost_applicationDestroyed);
    serve(&Host::notifyJsapiPage, &Self::on_processHost_notifyJsapiPage);
    serve(&Host::notifyDrovAction, &Self::on_processHost_notifyDrovAction);
    serve(&Host::notifyOpenCompany, &Self::on_processHost_notifyOpenCompany);
    serve(&Host::notifyHeartbeat, &Self::on_processHost_heartbeatSlot);
    connect(processHost, &Host::notifyGeneralRecommendActionMsg, q, &ZDrovApplication::notifyGeneralRecommendActionMsg);
    serve(&Host::setIsAIPreview, &Self::on_processHost_setIsAIPreview);
    serve(&Host::setIsOmbrelRunning, &Self::on_processHost_setIsOmbrelRunning);
    serve(&Host::setIsCoworkRunning, &Self::on_processHost_setIsCoworkRunning);
    serve(&Host::setAICopilotState, &Self::on_processHost_setAICopilotState);
    serve(&Host::setIsOpenPreview, &Self::on_processHost_setIsOpenPreview);
    serve(&Host::setIsOpenPreview, &Self::onOpenPreviewControlEnableWidget);
    serve(&Host::signalSendDrovOperationTrackingInfo, &Self::onReceiveTrackingInfo);
}

void ZDrovApplicationPrivate::loadDrivers()
{
    const ZPerfScope perf("ZDrovApplication:Constructor:ardodrivers");
    const auto span = startTraceSpanIfTracing("drov.Application.loadArdoDrivers");
    if (const QString console = os::libraryPath("zdbgconsole"); os::isSignedByMaker(console))
        QLibrary(console).load();

    const QString driver = QStringLiteral("ardodriverdrov");
    ZPluginManager *plugins = ZPluginManager::getInstance();
    if (zrt::zsafe::ZLibrary(driver).loadFramework() || !plugins)
        return;
    if (plugins->isLoadFinished())
        loadDriverPlugin(driver);
    else
        connect(plugins, &ZPluginManager::loadFinished, this, [this, driver] { loadDriverPlugin(driver); });
}

void ZDrovApplicationPrivate::startBackgroundServices()
{
    createFilePanelProxy = new ZDrovCreateFilePanelProxy(q);
    // The forced login decides at the first window, so its module is there from the start; otherwise it comes with the
    // service. What needs the account service is set up again when the module attaches.
    if (zrt::zcmc::support("LumoForceLogin"))
        attachAccountModule();
    else
        connect(cloudSvrProxy, &ZDrovCloudSvrProxy::socketConnected, this, [this] { attachAccountModule(); });
    connect(q->getAccountSDK(), &zacctoutsdk::ZAccountSdkProxy::currentAccountChanged, this, [this] {
        _registerSwitchAccountPrepareTask();
        cloudSvrProxy->addForceLoginShowToastTask();
    });
    _registerSwitchAccountPrepareTask();
    cloudSvrProxy->addForceLoginShowToastTask();
    {
        const ZPerfScope perf("ZDrovApplication:ZDrovLantrelHandler:construct");
        lantrelHandler = new ZDrovLantrelHandler(q);
    }
    _InitMdPageSwitchHelper();
    ensureSmartDispatchVorn();
    ensureMsProtocolVorn();
    ensureOnlinePatentVorn();
    if (dozovov::isAccessibilityVoiceBroadcastEnabled()) {
        const ZPerfScope perf("accessible::install");
        ZAccessibleFactory::install();
    } else {
        // The desktop's screen reader, with the suite's own aids left off, hears the shell as it does with them.
        ZAccessibleFactory::installWhileListened();
    }
    dozovov::installMenuKeys();
    // Deferred, so that the window is complete; with it as the context, nothing happens for one that has gone by then.
    connect(q, &ZDrovApplication::mainWindowAdded, this, [this](ZDrovMainWindow *window) {
        QTimer::singleShot(0, window, [this, window] { onMainWindowAddedInstallSecurityController(window); });
    });
    new ZGlobalOverlayBannerProxy(q);
    if (zrt::zcmc::support("SecSSLPinning") && q->getSslPinMgr())
        q->getSslPinMgr()->init();
    // The primary button's side stays with the design library (ZDesignHelper::isPrimaryButtonOnRight): the stock
    // toolkit has no attribute for it, and the one of that number there would turn the session manager off.
    timeoutSender = std::make_shared<ZTimeoutSender>();
}

void ZDrovApplicationPrivate::watchTraceConfiguration()
{
    if (!zrt::zcmc::support("ZotelTrace") || !(isApplicationNamed({"ardooffice"}) || q->isDrovShelllessMode()))
        return;
    ZLantrel *remote = ZLantrel::getInstance();
    if (!remote)
        return;

    remote->addWatch(ZLantrel::DefaultProject, TraceConfigGroup, this,
                     &ZDrovApplicationPrivate::onZotelVesquoDataReady);
    bool initialised = false;
    bool succeeded = false;
    remote->checkProjectInited(ZLantrel::DefaultProject, initialised, succeeded);
    if (succeeded) {
        onZotelVesquoDataReady(ZLantrel::DefaultProject, TraceConfigGroup);
    } else if (!initialised) {
        remote->subscribeProjectInit(ZLantrel::DefaultProject, this,
                                     [this](int project, bool) { onZotelLantrelInitFinished(project); });
    }
}

// The others go with the application as their parent, when drovApp is already null.
void ZDrovApplicationPrivate::destroyManagers()
{
    destroy(backupMgr);
    destroy(morphManager);
    destroy(idleSvr);
    destroy(timeZoneMgr);
    destroy(processHost);
    if (zrt::zcmc::boolValue("FileDialogEx", "fileSourceRecord"))
        zrt::ZPluginsSettings().remove("halvern/filesource");
    destroy(lastRecordMgr);
    destroy(jsApiClient);
    destroy(jsApiStartPageHandler);
    touchFeedback->stopRippleTimer();
    timeoutSender.reset();
}
