#include "zdrovapplication_p.h"

#include "app/boot/zdrovsplashscreen.h"
#include "app/boot/zdrovsysinfo.h"
#include "backup/zdrovbackupmanager.h"
#include "backup/zdrovsecuritydocstatemgr.h"
#include "cloud/files/zdrovcloudfilesmgr.h"
#include "cloud/files/zdrovcloudfilesstatusmgr.h"
#include "cloud/files/zdrovlaunchaimgr.h"
#include "cloud/files/zfiletransferproxy.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "diagnostics/stats/zdrovappinfocollectmgr.h"
#include "diagnostics/stats/zdrovcloudcollectinfomgr.h"
#include "diagnostics/stats/zdrovindependentinfocollectmgr.h"
#include "diagnostics/stats/zdrovipccloseerrorinfocollectmgr.h"
#include "diagnostics/stats/zdrovplugincollectinfomgr.h"
#include "diagnostics/timing/ztimeoutsender.h"
#include "exam/zardoexamclientprocess.h"
#include "mainwindow/window/zdrovaero.h"
#include "plugins/apps/zdrovapprunner.h"
#include "plugins/apps/zdrovclientsvrproxy.h"
#include "plugins/create/zdrovcreatefilepanelproxy.h"
#include "plugins/search/zdrovsearchhandlermgr.h"
#include "resourcemanagement/host/zdrovprocesshost.h"
#include "resourcemanagement/host/zdrovrodiwidgetmgr.h"
#include "resourcemanagement/resources/zdrovresourcemanager.h"
#include "startup/core/zdrovstartup.h"
#include "style/remoteconfig/zdrovlantrelhandler.h"
#include "style/skin/zdrovskin.h"
#include "util/remote/zdrovonlinecfgmgrimpl.h"
#include "util/remote/zglobaloverlaybannerproxy.h"
#include "util/unimplemented.h"

namespace {

/// Set for as long as the private part exists, which a cast of the toolkit's instance could not tell.
ZDrovApplication *s_instance = nullptr;

} // namespace

ZDrovApplication::ZDrovApplication(int &argc, char **argv, const QString &appName, const QString &productName,
                                   const QString &version)
    : ZCoreApplication(argc, argv, appName, productName, version)
    , d(std::make_unique<ZDrovApplicationPrivate>(this))
{
    DROV_UNIMPLEMENTED();
    s_instance = this;

    d->clientService = new ZDrovClientSvrProxy(this);
    d->cloudSvrProxy = new ZDrovCloudSvrProxy(this);
    d->searchHandlerMgr = new ZDrovSearchHandlerMgr(this);
    d->fileTransferProxy = new ZFileTransferProxy(this);
    d->sysInfo = new ZDrovSysInfo(this);
    if (isEnableDrovApp()) {
        d->appInfoCollectMgr = new ZDrovAppInfoCollectMgr(this);
        d->cloudCollectInfoMgr = new ZDrovCloudCollectInfoMgr(this);
        d->ipcCloseErrorInfoCollectMgr = new ZDrovIpcCloseErrorInfoCollectMgr(this);
        d->independentInfoCollectMgr = new ZDrovIndependentInfoCollectMgr(this);
        d->processHost = new ZDrovProcessHost(this);
        d->examClientProcess = new ZArdoExamClientProcess(this);
        d->resourceManager = new ZDrovResourceManager(this);
        d->backupMgr = new ZDrovBackupManager(this);
        d->startup = new ZDrovStartup(this);
        d->skin = new ZDrovSkin(this);
        d->aero = new ZDrovAero(this);
        d->cloudFilesStatusMgr = new ZDrovCloudFilesStatusMgr(this);
        d->splashScreen = new ZDrovSplashScreen(this);
        d->cloudFilesMgr = new ZDrovCloudFilesMgr(this);
        d->launchAiMgr = new ZDrovLaunchAiMgr(this);
        d->rodiWidgetMgr = new ZDrovRodiWidgetMgr(this);
        d->pluginCollectInfoMgr = new ZDrovPluginCollectInfoMgr(this);
        d->securityDocStateMgr = new ZDrovSecurityDocStateMgr(this);
        d->appRunner = new ZDrovAppRunner(this);
    }
    d->createFilePanelProxy = new ZDrovCreateFilePanelProxy(this);
    d->onlineCfgMgr = new ZDrovOnlineCfgMgrImpl(this);
    new ZGlobalOverlayBannerProxy(this);
    d->lantrelHandler = new ZDrovLantrelHandler(this);
    d->timeoutSender = std::make_shared<ZTimeoutSender>();
}

ZDrovApplication::~ZDrovApplication()
{
    DROV_UNIMPLEMENTED();
    d->closing = true;
    s_instance = nullptr;
}

ZDrovApplication *ZDrovApplication::instance()
{
    return s_instance;
}
