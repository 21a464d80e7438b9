#include "zdrovapplication_p.h"

#include "backup/settings/zdrovoptioncenterproxy.h"
#include "backup/thumbnail/zdrovthumbnailmgr.h"
#include "cloud/recent/zdrovrecentfileproxy.h"
#include "cloud/recent/zlastrecordmgr.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "diagnostics/stats/zdrovopenfilesourceinfocollectmgr.h"
#include "dockpanel/script/zdrovjsapiclient.h"
#include "dockpanel/script/zdrovjsapistartpagehandler.h"
#include "dozovov/app/zappmgr.h"
#include "dozovov/app/zdisplayinfo.h"
#include "dozovov/morph/zmorphmanager.h"
#include "headeravatar/badge/zdrovquorvinbadgehandler.h"
#include "plugins/apps/zdrovclientsvrproxy.h"
#include "plugins/search/zdrovsearchhandlermgr.h"
#include "resourcemanagement/host/zdrovprocesshost.h"
#include "update/helper/zdrovupdatehelper.h"

namespace {

template <typename Manager, typename Result = void>
Manager *madeOnFirstUse(Manager *&manager, QObject *parent, Result (Manager::*init)() = nullptr)
{
    if (!manager) {
        manager = new Manager(parent);
        if (init)
            (manager->*init)();
    }
    return manager;
}

} // namespace

ZLastRecordMgr *ZDrovApplication::getLastRecordMgr()
{
    return madeOnFirstUse(d->lastRecordMgr, this, &ZLastRecordMgr::initRecorders);
}

ZDrovOpenFileSourceInfoCollectMgr *ZDrovApplication::getOpenFileSourceInfoCollectMgr()
{
    return madeOnFirstUse(d->openFileSourceInfoCollectMgr, this);
}

ZDrovQuorvinBadgeHandler *ZDrovApplication::getQuorvinBadgeHandler()
{
    return madeOnFirstUse(d->quorvinBadgeHandler, this, &ZDrovQuorvinBadgeHandler::initConfig);
}

ZDrovThumbnailMgr *ZDrovApplication::getThumbnailMgr()
{
    return madeOnFirstUse(d->thumbnailMgr, this);
}

ZDrovOptionCenterProxy *ZDrovApplication::optionCenterProxy()
{
    return madeOnFirstUse(d->optionCenterProxy, this);
}

ZDrovDirectCallBinder *ZDrovApplication::queryDrovClientBinder(const QString &appName)
{
    return d->processHost ? d->processHost->queryDrovClientBinder(appName) : nullptr;
}

ZDrovAero *ZDrovApplication::aero() const
{
    return d->aero;
}

ZClientSvrProxy *ZDrovApplication::clientService() const
{
    return d->clientService;
}

ZDrovCloudFilesMgr *ZDrovApplication::cloudFilesMgr() const
{
    return d->cloudFilesMgr;
}

ZDrovCloudFilesStatusMgr *ZDrovApplication::cloudFilesStatusMgr() const
{
    return d->cloudFilesStatusMgr;
}

ZDrovCloudSvrProxy *ZDrovApplication::cloudService() const
{
    return d->cloudSvrProxy;
}

ZDrovCloudSvrProxy *ZDrovApplication::cloudSvrProxy() const
{
    return d->cloudSvrProxy;
}

ZDrovCreateFilePanelProxy *ZDrovApplication::createFilePanelProxy() const
{
    return d->createFilePanelProxy;
}

ZDrovAppRunner *ZDrovApplication::drovAppRunner() const
{
    return d->appRunner;
}

ZDrovSkin *ZDrovApplication::drovSkin() const
{
    return d->skin;
}

ZDrovSplashScreen *ZDrovApplication::drovSplashScreen() const
{
    return d->splashScreen;
}

ZDrovStartup *ZDrovApplication::drovStartupInfo() const
{
    return d->startup;
}

ZArdoExamClientProcess *ZDrovApplication::examClientProcess() const
{
    return d->examClientProcess;
}

ZFileTransferProxy *ZDrovApplication::fileTransferProxy() const
{
    return d->fileTransferProxy;
}

QObject *ZDrovApplication::fileTurboCenter() const
{
    return d->fileTurboCenter;
}

ZDrovAppInfoCollectMgr *ZDrovApplication::getAppInfoCollectMgr() const
{
    return d->appInfoCollectMgr;
}

ZDrovBackupManager *ZDrovApplication::getBackupMgr() const
{
    return d->backupMgr;
}

ZDrovCloudCollectInfoMgr *ZDrovApplication::getCloudCollectInfoMgr() const
{
    return d->cloudCollectInfoMgr;
}

ZDrovIndependentInfoCollectMgr *ZDrovApplication::getIndependentInfoCollectMgr() const
{
    return d->independentInfoCollectMgr;
}

ZDrovIpcCloseErrorInfoCollectMgr *ZDrovApplication::getIpcCloseErrorInfoCollectMgrr() const
{
    return d->ipcCloseErrorInfoCollectMgr;
}

ZDrovLantrelHandler *ZDrovApplication::getLantrelConfigHandler() const
{
    return d->lantrelHandler;
}

ZDrovOnlineCfgMgr *ZDrovApplication::getOnlineCfgMgr() const
{
    return d->onlineCfgMgr;
}

ZDrovPluginCollectInfoMgr *ZDrovApplication::getPluginCollectInfoMgr() const
{
    return d->pluginCollectInfoMgr;
}

ZDrovRodiWidgetMgr *ZDrovApplication::getRodiWidgetMgr() const
{
    return d->rodiWidgetMgr;
}

ZDrovIconThemeMgr *ZDrovApplication::iconThemeMgr() const
{
    return d->iconThemeMgr;
}

IZAppIdleSvr *ZDrovApplication::idleSvr() const
{
    return d->idleSvr;
}

ZDrovLaunchAiMgr *ZDrovApplication::launchAiMgr() const
{
    return d->launchAiMgr;
}

ZMorphManager *ZDrovApplication::morphManager() const
{
    return d->morphManager;
}

ZDrovProcessHost *ZDrovApplication::processHost() const
{
    return d->processHost;
}

ZDrovResourceManager *ZDrovApplication::resourceManager() const
{
    return d->resourceManager;
}

ZSearchHandlerMgr *ZDrovApplication::searchHandlerMgr() const
{
    return d->searchHandlerMgr;
}

ZAppMgr *ZDrovApplication::getAppMgr() const
{
    return ZAppMgr::getInstance();
}

ZDrovSecurityDocStateMgr *ZDrovApplication::securityDocStateMgr() const
{
    return d->securityDocStateMgr;
}

ZDrovStartup *ZDrovApplication::startupInfo() const
{
    return d->startup;
}

ZDrovSysInfo *ZDrovApplication::sysInfo() const
{
    return d->sysInfo;
}

ZDrovJsApiClient *ZDrovApplication::drovJSApiClient()
{
    return madeOnFirstUse(d->jsApiClient, this);
}

ZDrovJsApiStartPageHandler *ZDrovApplication::drovJSApiStartPageHandler()
{
    return madeOnFirstUse(d->jsApiStartPageHandler, this);
}

ZDisplayInfo *ZDrovApplication::getDisplayInfo()
{
    return madeOnFirstUse(d->displayInfo, this, &ZDisplayInfo::updateMode);
}

ZCoreJsApiClient *ZDrovApplication::GetJsApiClient()
{
    return drovJSApiClient();
}

ITabBrowserManager *ZDrovApplication::getTabBrowserManager()
{
    return drovJSApiClient();
}

ZDrovRecentFileProxy *ZDrovApplication::recentFileProxy()
{
    return madeOnFirstUse(d->recentFileProxy, this);
}

ZDrovUpdateHelper *ZDrovApplication::updateHelper()
{
    if (!d->updateHelper)
        d->updateHelper = new ZDrovUpdateHelper(this);
    return d->updateHelper;
}

ZCloudSvrProxy *ZDrovApplication::baseCloudService() const
{
    return d->cloudSvrProxy;
}
