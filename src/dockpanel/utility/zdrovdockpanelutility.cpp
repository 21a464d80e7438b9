#include "zdrovdockpanelutility_p.h"

#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "diagnostics/trace/zperfscope.h"
#include "dockpanel/panels/zdrovdockcontainerwidget.h"
#include "dockpanel/script/zdrovwebdockpaneljshandle.h"
#include "dockpanelconfig.h"
#include "dockpanelids.h"
#include "dozovov/account/zlumoeventobject.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/theme/zdrawhelper.h"
#include "mainwindow/zdrovmainwindow.h"
#include "resourcemanagement/host/zdrovprocesshost.h"
#include "style/remoteconfig/zdrovlantrelhandler.h"
#include "tabbar/common/zdrovtabbar.h"
#include "zdrovdockmainwindow.h"

#include <QScreen>

#include <algorithm>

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

ZDrovMainWindow *ZDrovDockPanelUtilityPrivate::relativeDrovMainWindow() const
{
    return qobject_cast<ZDrovMainWindow *>(q->parent());
}

void ZDrovDockPanelUtility::ensureMainCentralArea(QWidget *parent, QWidget *centralWidget)
{
    if (!parent || !centralWidget || d->dockMainWindow)
        return;
    d->dockMainWindow = new ZDrovDockMainWindow(parent);
    d->dockMainWindow->setCentralWidget(centralWidget);
    d->initConnection();
}

DockWidthPolicy ZDrovDockPanelUtilityPrivate::initialDockWidths(const QString &panelId) const
{
    DockWidthPolicy widths{preferredDockWidth > 0 ? preferredDockWidth : defaultDockPanelMinWidth(),
                           defaultDockPanelMinWidth(), defaultDockPanelMaxWidth()};
    const bool anyPolicy = std::any_of(dockWidthPolicies.begin(), dockWidthPolicies.end(),
                                       [](const DockWidthPolicyConfig &config) { return config.enabled; });
    if (!anyPolicy || isDockContainerWidthPolicyDisabled())
        return widths;

    const DockWidthPolicy policy = computeDockWidthPolicy(panelId, relativeDrovMainWindow()->width());
    if (policy.preferredWidth > 0) {
        widths.preferredWidth = policy.preferredWidth;
        widths.minWidth = qMin(widths.minWidth, policy.preferredWidth);
    }
    if (policy.minWidth > 0)
        widths.minWidth = policy.minWidth;
    if (dockWidthPolicies.value(panelId).enabled)
        widths.maxWidth = computeDynamicDockMaxWidth();
    else if (policy.maxWidth > 0)
        widths.maxWidth = policy.maxWidth;
    return widths;
}

void ZDrovDockPanelUtilityPrivate::ensureDockContainerWidget(const QString &panelId)
{
    if (!isDockContainerEnabled() || dockContainer || !dockMainWindow || !relativeDrovMainWindow())
        return;
    const DockWidthPolicy widths = initialDockWidths(panelId);
    const QSize size(widths.preferredWidth, dockMainWindow->height());

    dockContainer = new ZDrovDockContainerWidget(dockMainWindow);
    dockContainer->setObjectName("ZDrovDockContainerWidget");
    dockContainer->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    dockContainer->resize(size);
    dockContainer->setPanelWidthHint(size.width());
    dockContainer->setMinimumWidth(widths.minWidth);
    dockContainer->setMaximumWidth(widths.maxWidth);
    dockContainer->setWindowFlags(Qt::FramelessWindowHint);
    if (isDockContainerEmbedMode())
        dockContainer->addCommonPanelParams({{"defaultDockSize", size}});
    dockContainer->hide();
    updateHiddenByHost(dockMainWindow->window()->windowState());

    connect(dockContainer, &ZDrovDockContainerWidget::dockContainerVisibilityChanged, this,
            &Private::onDockContainerVisibilityChanged);
    connect(dockContainer, &ZDrovDockContainerWidget::dockPanelVisibilityChanged, this,
            &Private::onDockPanelVisibilityChanged);
    dockMainWindow->addDockWidget(QGuiApplication::isRightToLeft() ? Qt::LeftDockWidgetArea : Qt::RightDockWidgetArea,
                                  dockContainer, Qt::Horizontal);
    ZDrawHelper::resetLayout(dockMainWindow->layout());
}

// A document that has the whole screen to itself does not share it with the dock.
void ZDrovDockPanelUtilityPrivate::updateHiddenByHost(Qt::WindowStates states)
{
    if (!dockContainer)
        return;
    const ZDrovTabBar *tabBar = relativeDrovMainWindow()->tabBar();
    dockContainer->setHiddenByHost((states & Qt::WindowFullScreen) && tabBar && !tabBar->isVisible());
}

QWidget *ZDrovDockPanelUtility::getMainCentralArea() const
{
    return d->dockMainWindow;
}

bool ZDrovDockPanelUtility::isDockContainerInnerMode() const
{
    return isDockContainerEmbedMode();
}

bool ZDrovDockPanelUtility::isDockContainerVisible() const
{
    return d->dockContainer && d->dockContainer->isVisible();
}

QRect ZDrovDockPanelUtility::getDockContainerGeometry() const
{
    const ZDrovMainWindow *window = d->relativeDrovMainWindow();
    if (!window || !isDockContainerVisible())
        return {};
    return {window->mapFromGlobal(d->dockContainer->mapToGlobal(QPoint())), d->dockContainer->size()};
}

int ZDrovDockPanelUtility::getDockContainerAreaWidth() const
{
    if (!isDockContainerVisible())
        return 0;
    const QMargins margins = isDockContainerEmbedMode() ? d->dockMainWindow->contentsMargins() : QMargins();
    return getDockContainerGeometry().width() + (QGuiApplication::isRightToLeft() ? margins.left() : margins.right());
}

QPixmap ZDrovDockPanelUtility::grabDockContainerPixmap() const
{
    const QRect area = getDockContainerGeometry();
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!area.isValid() || !screen)
        return {};
    return screen->grabWindow(d->relativeDrovMainWindow()->winId(), area.x(), area.y(), area.width(), area.height());
}

QPointer<QWidget> ZDrovDockPanelUtility::findRelativeDrovMainWindow(int browserId)
{
    const ZDrovWebDockPanelJsHandle *scripts = browserId == -1 ? nullptr : ZDrovWebDockPanelJsHandle::instance();
    return scripts ? scripts->webBrowserWidget(browserId) : nullptr;
}

bool ZDrovDockPanelUtility::isDockPanelCreated(const QString &panelId) const
{
    return !panelId.isEmpty() && d->dockContainer
           && d->dockContainer->hasDockPanel(dockPanelTypeFromId(panelId), panelId);
}

bool ZDrovDockPanelUtility::isAutoCreateDockPanel(const QString &panelId) const
{
    return d->autoCreateDockPanels.contains(panelId);
}
