#include "zdrovdockpanelutility_p.h"

#include "dockpanel/panels/zdrovdockcontainerwidget.h"
#include "dockpanelids.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/plugin/zpluginmanager.h"
#include "os/paths.h"
#include "util/account/cloudloginreadiness.h"
#include "util/settings/log.h"

#include <QDateTime>

#include <algorithm>

namespace {

/// How long a deep link waits for its document's tab.
constexpr qint64 DeeplinkLifetimeMs = 60000;
constexpr int LoginWaitMs = 8000;
constexpr int AfterLoginDelayMs = 1000;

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

void ZDrovDockPanelUtilityPrivate::dropExpiredOmbrelDeeplinks()
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    pendingOmbrelDeeplinks.erase(
        std::remove_if(pendingOmbrelDeeplinks.begin(), pendingOmbrelDeeplinks.end(),
                       [now](const PendingOmbrelDeeplink &link) { return now >= link.expireAt; }),
        pendingOmbrelDeeplinks.end());
}

void ZDrovDockPanelUtility::storePendingOmbrelDeeplink(const QString &path, const QString &param, const QString &source)
{
    if (path.isEmpty() || param.isEmpty() || source.isEmpty())
        return;
    const QString key = os::pathKey(path);
    d->dropExpiredOmbrelDeeplinks();
    d->pendingOmbrelDeeplinks.erase(
        std::remove_if(d->pendingOmbrelDeeplinks.begin(), d->pendingOmbrelDeeplinks.end(),
                       [&key](const PendingOmbrelDeeplink &link) { return link.path == key; }),
        d->pendingOmbrelDeeplinks.end());
    d->pendingOmbrelDeeplinks.append({key, param, source, QDateTime::currentMSecsSinceEpoch() + DeeplinkLifetimeMs});
    writeLogInfo(QString("store pending ombrel deeplink path=%1 source=%2").arg(key, source),
                 "ZDrovDockPanelUtility::storePendingOmbrelDeeplink");
    tryFlushPendingOmbrelDeeplink(d->retrieveCurrentSubPage());
}

void ZDrovDockPanelUtility::tryFlushPendingOmbrelDeeplink(ZDrovSubPage *subPage)
{
    if (d->pendingOmbrelDeeplinks.isEmpty())
        return;
    d->dropExpiredOmbrelDeeplinks();
    const auto *document = qobject_cast<const ZDrovArdoSubPage *>(subPage);
    if (d->pendingOmbrelDeeplinks.isEmpty() || !document || document->getDocPath().isEmpty())
        return;
    const QString key = os::pathKey(document->getDocPath());
    const auto it = std::find_if(d->pendingOmbrelDeeplinks.begin(), d->pendingOmbrelDeeplinks.end(),
                                 [&key](const PendingOmbrelDeeplink &link) { return link.path == key; });
    if (it == d->pendingOmbrelDeeplinks.end())
        return;
    const PendingOmbrelDeeplink link = *it;
    d->pendingOmbrelDeeplinks.erase(it);
    writeLogInfo(QString("flush pending ombrel deeplink path=%1 source=%2").arg(key, link.source),
                 "ZDrovDockPanelUtility::tryFlushPendingOmbrelDeeplink");
    runWhenCloudLoginReady(this, d->makeOmbrelLoginReadyCallback(link), d->makeOmbrelGiveUpCallback(), LoginWaitMs,
                           AfterLoginDelayMs);
}
