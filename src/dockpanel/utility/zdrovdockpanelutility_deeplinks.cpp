#include "zdrovdockpanelutility_p.h"

#include "dockpanel/panels/zdrovdockcontainerwidget.h"
#include "dockpanelids.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/plugin/zpluginmanager.h"
#include "util/settings/log.h"

#include <QDateTime>

namespace {

void logTouchPoint(const char *format)
{
    ZxLoggerLite::writeInfo("ZDrovDockPanelUtility", QString(format).arg(QDateTime::currentMSecsSinceEpoch()));
}

} // namespace

std::function<void()> ZDrovDockPanelUtilityPrivate::makeOmbrelLoginReadyCallback(const PendingOmbrelDeeplink &link)
{
    return [self = QPointer(this), link] {
        if (!self)
            return;
        logTouchPoint("TOUCHPOINT_COLD ombrel flush openPanel loginReady t=%1");
        self->showOmbrelPanelForDeeplink();
        writeLogInfo(QString("flush ombrel deeplink show panel=%1").arg(ombrelDockPanelId()),
                     "ZDrovDockPanelUtility::tryFlushPendingOmbrelDeeplink::loginReady");
        self->q->notifyDockMessage(defaultDockContainerId(), "dockPanelNotification", link.param, link.source);
    };
}

std::function<void()> ZDrovDockPanelUtilityPrivate::makeOmbrelGiveUpCallback()
{
    return [self = QPointer(this)] {
        if (self)
            logTouchPoint("TOUCHPOINT_COLD ombrel flush giveUp (not logged in) t=%1");
    };
}

void ZDrovDockPanelUtilityPrivate::showOmbrelPanelForDeeplink()
{
    constexpr auto Type = ZDrovPanel::OmbrelPanel;
    const QString panelId = ombrelDockPanelId();
    ensureDockContainerWidget(panelId);
    if (!dockContainer)
        return;
    if (!dockContainer->hasDockPanel(Type, panelId)) {
        QVariantMap params{{"showPanel", true}};
        if (const QVariantMap pageInfo = retrieveDockPanelPageParam(retrieveCurrentSubPage()); !pageInfo.isEmpty())
            params.insert("pageInfo", pageInfo);
        if (!dockContainer->addDockPanel(Type, panelId, dockPanelPluginName(Type), params))
            return;
        updateDockContainerSizeByPolicy(panelId);
    }
    updateDockContainerVisibleStatus(panelId,
                                     forceVisibleStates.value(panelId) != ZDrovPanel::ForceVisibleState::Hidden);
}

bool ZDrovDockPanelUtilityPrivate::canForwardToPanel(const QString &panelId) const
{
    ZPluginManager *plugins = ZPluginManager::getInstance();
    if (panelId.isEmpty() || !plugins || !plugins->getPlugin(dockPanelPluginName(ZDrovPanel::CoworkPanel)))
        return false;
    return panelEntryVisible.value(panelId)
           || (dockContainer && dockContainer->hasDockPanel(ZDrovPanel::CoworkPanel, panelId));
}
