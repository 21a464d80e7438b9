#include "zdrovdockpanelutility_p.h"

#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "diagnostics/trace/zperfscope.h"
#include "dockpanelconfig.h"
#include "dozovov/account/zlumoeventobject.h"
#include "dozovov/core/zxloggerlite.h"
#include "mainwindow/zdrovmainwindow.h"
#include "resourcemanagement/host/zdrovprocesshost.h"
#include "style/remoteconfig/zdrovlantrelhandler.h"

using Private = ZDrovDockPanelUtilityPrivate;

namespace {

constexpr char ConstructorName[] = "ZDrovDockPanelUtility::ZDrovDockPanelUtility";

} // namespace

ZDrovDockPanelUtility::ZDrovDockPanelUtility(QObject *parent)
    : QObject(parent)
    , d(std::make_unique<Private>(this))
{
    ZPerfScope perf(ConstructorName);
    qRegisterMetaType<ZDrovPanel::eDockPanelType>("eDockPanelType");
    d->initDockContainerEventList();
    d->initAutoCreateDockPanel();
    if (const ZDrovMainWindow *window = d->relativeDrovMainWindow())
        connect(window, &ZDrovMainWindow::mainWindowStateChanged, d.get(), &Private::onHostWindowStateChanged);
    if (!drovApp)
        return;

    if (const ZDrovProcessHost *host = drovApp->processHost(); host && !isDockContainerEmbedMode()) {
        connect(host, &ZDrovProcessHost::mainWindowMinimumSizeChanged, d.get(),
                &Private::onMainCentralAeraMinimumSizeChanged);
    }
    if (const ZDrovCloudSvrProxy *cloud = drovApp->cloudService(); cloud && cloud->lumoEventObject()) {
        connect(cloud->lumoEventObject(), &ZLumoEventObject::signal_notifyActionsMapDefault, d.get(),
                &Private::onNotifyActionsMapDefault);
    }
    d->loadWidthPolicy();
}

ZDrovDockPanelUtility::~ZDrovDockPanelUtility() = default;

void ZDrovDockPanelUtilityPrivate::loadWidthPolicy()
{
    const ZDrovLantrelHandler *handler = drovApp->getLantrelConfigHandler();
    if (!handler)
        return;
    ZPerfScope perf(ConstructorName);
    const qint64 project = ZDrovLantrelHandler::lantrelProjectIdByName("dockPanelWidthPolicyConfig");
    const QVariantMap config = handler->cachedConfig(project);
    if (config.isEmpty()) {
        connect(handler, &ZDrovLantrelHandler::sigLantrelConfigUpdateNotify, this,
                &Private::onDockPanelInitialWidthPolicyPrepared, Qt::UniqueConnection);
        return;
    }
    ZxLoggerLite::writeInfo(ConstructorName,
                            QString("nVornModuleId: %1, lantrel has exist, load dockPanel policyConfig").arg(project));
    onDockPanelInitialWidthPolicyPrepared(project, config);
}
