#include "dockpanel/utility/zdrovdockpanelutility_p.h"

#include "dockpanel/panels/zdrovdockcontainerwidget.h"
#include "dockpanel/script/zdrovwebdockpaneljshandle.h"
#include "dockpanel/utility/dockpanelconfig.h"
#include "dockpanel/utility/dockpanelcontext.h"
#include "dockpanel/utility/dockpanelids.h"
#include "dockpanel/utility/zdrovdockmainwindow.h"
#include "docpages/container/zdrovwindowcontainerwidget.h"
#include "docpages/page/zdrovardopage.h"
#include "dozovov/core/jsonhelper.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/theme/zrtlhelper.h"
#include "dozovov/web/zcefviewwidget.h"
#include "dozovov/web/zxwebviewcontainer.h"
#include "dozovov/widgets/zlitebutton.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/model/zdrovpage.h"
#include "pages/model/zdrovsubpage.h"
#include "pages/model/zdrovsubpages.h"
#include "util/settings/log.h"

#include <QJsonObject>

#include <optional>

using ZDrovPanel::ForceVisibleState;

namespace {

/// Between an embedded dock and the window's edge, while the dock shows.
constexpr int EmbeddedMargin = 12;

/// The panels that keep their wish to be shown when another hides, in the order in which they come back.
const QStringList &panelPreference()
{
    static const QStringList order{coworkDockPanelId(), ombrelDockPanelId(), msgCenterDockPanelId(),
                                   webIMDockPanelId()};
    return order;
}

/// Pages beside which the collaboration and the assistant's panels stay, besides those of documents.
bool isPanelFriendlyPage(int pageType)
{
    return pageType == ZDrovPluginWidget::pageNimbraPreview || pageType == ZDrovPluginWidget::pageCloudDocs
           || pageType == ZDrovPluginWidget::pageBrowser;
}

} // namespace

void ZDrovDockPanelUtility::setDockPanelVisible(const QString &panelId, bool visible, int type,
                                                const QString &pluginName, const QVariantMap &params,
                                                bool showContainer)
{
    if (type == ZDrovPanel::InvalidPanel || panelId.isEmpty())
        return;
    bool wish = false;
    if (visible) {
        d->ensureDockContainerWidget(panelId);
        if (d->dockContainer && d->dockContainer->hasDockPanel(type, panelId)) {
            // Only the instant-messaging panel learns that it was asked again.
            if (type == ZDrovPanel::WebIMPanel) {
                QJsonObject param = QJsonObject::fromVariantMap(params);
                param.insert("showPanel", true);
                ZDrovPanel::drovPanelMsg message;
                message.source = "drovDock";
                message.receiverId = webIMDockPanelId();
                message.cmd = "WebIMDockPanelNotification";
                message.param = JsonHelper::convertQJsonToString(param);
                d->dockContainer->notifyDockPanel(message);
            }
        } else {
            QVariantMap creation = params;
            creation.insert("showPanel", true);
            if (const QVariantMap pageInfo = d->retrieveDockPanelPageParam(d->retrieveCurrentSubPage());
                !pageInfo.isEmpty()) {
                creation.insert("pageInfo", pageInfo);
            }
            if (!d->addDockPanelWidget(type, panelId, pluginName, creation))
                return;
            d->updateDockContainerSizeByPolicy(panelId);
        }
        wish = showContainer;
    }
    if (const auto forced = d->forceVisibleStates.constFind(panelId); forced != d->forceVisibleStates.cend()) {
        if (*forced == ForceVisibleState::Hidden)
            wish = false;
        else if (*forced == ForceVisibleState::FollowRequest)
            wish = visible;
    }
    d->updateDockContainerVisibleStatus(panelId, wish);
}

void ZDrovDockPanelUtilityPrivate::updateDockContainerVisibleStatus(const QString &panelId, bool visible)
{
    if (!dockContainer || panelId.isEmpty())
        return;
    if (panelId == coworkDockPanelId())
        q->notifyCoworkPanelVisibilityChanged(visible);

    const QString current = dockContainer->currentPanelId();
    const bool policyOn = q->isDockContainerWidthPolicyEnabled();
    // While the container shows no panel of its own (a plug-in is loading, or failed), it shows the one that asked.
    const bool shown = panelId == current || (current.isEmpty() && panelVisibleStates.value(panelId));
    if (!visible) {
        savePanelSizeState(current);
        if (!shown) {
            // Closing a panel that is not shown, as a disappearing entry does, leaves the shown one where it is.
            panelVisibleStates.remove(panelId);
        } else if (!isDockContainerEmbedMode()) {
            panelVisibleStates.clear();
        } else {
            panelVisibleStates.remove(panelId);
            if (const QString next = findNextAllowedPanel(); !next.isEmpty()) {
                dockContainer->setCurrentDockPanel(next);
                restorePanelSizeState(next);
            }
        }
    } else {
        if (panelId != current) {
            if (dockContainer->isVisible()) {
                savePanelSizeState(current);
                restorePanelSizeState(panelId);
            }
            dockContainer->setCurrentDockPanel(panelId);
        }
        panelVisibleStates.insert(panelId, true);
    }

    const bool anyVisible = panelVisibleStates.values().contains(true);
    if (dockContainer->isVisible() == anyVisible)
        return;
    const bool embedded = isDockContainerEmbedMode();
    {
        std::optional<zuiutil::FlagTrigger> changing;
        if (embedded)
            changing.emplace(dockVisibilityChanging);
        if (!visible) {
            dockContainer->hide();
            adjustDockContainerMainWindowSize(false, -1);
        } else {
            adjustDockContainerMainWindowSize(anyVisible, getTargetPanelWidth(panelId));
            dockContainer->show();
            if (ZDrovMainWindow *window = relativeDrovMainWindow(); policyOn && window) {
                window->addDisableUpdate();
                restorePanelSizeState(panelId);
                window->releaseDisableUpdate();
            }
        }
    }
    if (!embedded)
        return;
    // The documents skipped their geometry while the dock changed; now they take it once.
    const ZDrovMainWindow *window = relativeDrovMainWindow();
    const ZDrovCentralArea *area = window ? window->centralArea() : nullptr;
    for (ZDrovPage *page : area ? area->pages() : QList<ZDrovPage *>()) {
        if (const auto *document = qobject_cast<ZDrovArdoPage *>(page); document && document->clientWidget())
            document->clientWidget()->updateClientGeometry(true);
    }
}

QString ZDrovDockPanelUtilityPrivate::findNextAllowedPanel()
{
    const ZDrovMainWindow *window = relativeDrovMainWindow();
    const ZDrovCentralArea *area = window ? window->centralArea() : nullptr;
    const ZDrovPage *page = area ? area->currentPage() : nullptr;
    const ZDrovSubPages *subPages = page ? page->subPages() : nullptr;
    const ZDrovSubPage *subPage = subPages ? subPages->currentSubPage() : nullptr;
    const int pageType = subPage ? subPage->pageType() : ZDrovPluginWidget::invalidWidgetType;

    const bool special = isPanelFriendlyPage(pageType);
    const bool coworkAllowed = special || ZDrovPage::isDocumentPage(ZDrovPluginWidget::WidgetType(pageType));
    const bool coworkActive = isCoworkProxyConfigEnabled();

    QStringList candidates;
    for (const QString &id : panelPreference()) {
        if (panelVisibleStates.value(id))
            candidates.append(id);
    }
    for (auto it = panelVisibleStates.cbegin(); it != panelVisibleStates.cend(); ++it) {
        if (it.value() && !panelPreference().contains(it.key()))
            candidates.append(it.key());
    }

    QString next;
    for (const QString &id : qAsConst(candidates)) {
        const bool dropped =
            (id == coworkDockPanelId() && !coworkAllowed) || (coworkActive && id == ombrelDockPanelId() && !special);
        if (dropped)
            panelVisibleStates.remove(id);
        else if (next.isEmpty())
            next = id;
    }
    return next;
}

void ZDrovDockPanelUtilityPrivate::onDockContainerVisibilityChanged(bool visible)
{
    const ZDrovMainWindow *window = relativeDrovMainWindow();
    if (window && !window->isMaximized())
        currentWindowState.dockVisible = visible;
    if (isDockContainerEmbedMode() && dockMainWindow && !(window && window->isMinimized())) {
        QMargins margins = dockMainWindow->contentsMargins();
        const int margin = visible ? ZLiteStyle::scaled(EmbeddedMargin) : 0;
        if (ZRTLHelper::layoutDirection() == Qt::RightToLeft)
            margins.setLeft(margin);
        else
            margins.setRight(margin);
        dockMainWindow->setContentsMargins(margins);
    }
    emit q->sigDockContainerVisibilityChanged(visible);
    updatePanelEntryClickingStyle({});
    q->notifyDockMessage(defaultDockContainerId(), "dockContainerVisibilityChanged",
                         JsonHelper::convertVariantToString(QVariantMap{{"visible", visible}}), "drovDock");
}

void ZDrovDockPanelUtilityPrivate::onDockPanelVisibilityChanged(const QString &panelId)
{
    if (!panelId.isEmpty() && panelEntryButtons.contains(panelId))
        updatePanelEntryClickingStyle(panelId);
}

void ZDrovDockPanelUtilityPrivate::updatePanelEntryClickingStyle(const QString &panelId)
{
    if (!dockContainer || panelEntryButtons.isEmpty())
        return;
    const QString target = panelId.isEmpty() ? dockContainer->currentPanelId() : panelId;
    if (!panelEntryButtons.contains(target))
        return;
    const bool shown = dockContainer->isVisible();
    for (auto it = panelEntryButtons.cbegin(); it != panelEntryButtons.cend(); ++it) {
        ZLiteButton *button = it.value();
        const bool wanted = it.key() == target && shown;
        if (button && button->hasClickingStyle() != wanted)
            button->setClickingStyle(wanted);
    }
}

void ZDrovDockPanelUtilityPrivate::notifyPanelEntryVisibilityChanged(const QString &panelId, bool visible)
{
    if (panelId.isEmpty())
        return;
    emit q->sigDockPanelEntryVisibilityChanged(panelId, visible);
    writeLogInfo(QString("userId: %1, companyId: %2, panelId: %3, bVisible: %5")
                     .arg(userId, companyId, panelId)
                     .arg(visible ? 1 : 0),
                 "ZDrovDockPanelUtility::notifyPanelEntryVisibilityChanged");
}

void ZDrovDockPanelUtilityPrivate::hideDockPanelEntry()
{
    for (const QString &id : retrieveDrovDockPanelIdList()) {
        notifyPanelEntryVisibilityChanged(id, false);
        updateDockContainerVisibleStatus(id, false);
    }
}

void ZDrovDockPanelUtility::setDockContainerVisible(bool visible)
{
    if (d->dockContainer && d->dockContainer->isVisible() != visible)
        d->dockContainer->setVisible(visible);
}

bool ZDrovDockPanelUtility::isDockVisibilityChanging() const
{
    return d->dockVisibilityChanging;
}

bool ZDrovDockPanelUtility::isDockPanelVisible(const QString &panelId) const
{
    return !panelId.isEmpty() && isDockContainerVisible() && d->dockContainer->currentPanelId() == panelId;
}

bool ZDrovDockPanelUtility::isDockPanelCreated(const QString &panelId) const
{
    return isDockPanelCreated(dockPanelTypeFromId(panelId), panelId);
}

bool ZDrovDockPanelUtility::isDockPanelCreated(int type, const QString &panelId) const
{
    return !panelId.isEmpty() && d->dockContainer && d->dockContainer->hasDockPanel(type, panelId);
}

bool ZDrovDockPanelUtilityPrivate::hasDockPanelWidget(int type, const QString &panelId) const
{
    return type != ZDrovPanel::InvalidPanel && q->isDockPanelCreated(type, panelId);
}

bool ZDrovDockPanelUtilityPrivate::addDockPanelWidget(int type, const QString &panelId, const QString &pluginName,
                                                      const QVariantMap &params)
{
    if (type == ZDrovPanel::InvalidPanel || panelId.isEmpty() || !dockContainer)
        return false;
    return dockContainer->addDockPanel(type, panelId, pluginName, params);
}

bool ZDrovDockPanelUtility::hasPanelWithWebView(QWidget *webView) const
{
    const auto *host = webView ? qobject_cast<const ZCefViewWidget *>(webView->parentWidget()) : nullptr;
    if (!host || !d->dockContainer)
        return false;
    const ZxWebViewContainer *view = host->getWebView();
    return view && d->dockContainer->hasPanelWithViewId(view->viewId());
}

QWidget *ZDrovDockPanelUtility::getCefViewWidget(int type) const
{
    return d->dockContainer ? d->dockContainer->getCefViewWidget(type) : nullptr;
}

void ZDrovDockPanelUtility::showErrorPage(int browserId, const QString &message)
{
    if (d->dockContainer)
        d->dockContainer->showPanelErrorPage(d->dockContainer->panelIdFromBrowserId(browserId), message);
}

void ZDrovDockPanelUtility::addPanelEntryButton(const QString &panelId, ZLiteButton *button)
{
    // The first button keeps its place, even once it has gone.
    if (!panelId.isEmpty() && button && !d->panelEntryButtons.contains(panelId))
        d->panelEntryButtons.insert(panelId, button);
}

ZLiteButton *ZDrovDockPanelUtility::getPanelEntryButton(const QString &panelId) const
{
    return d->panelEntryButtons.value(panelId);
}

void ZDrovDockPanelUtility::setDockPanelEntryVisible(const QString &panelId, bool visible)
{
    if (!panelId.isEmpty())
        d->panelEntryVisible.insert(panelId, visible);
}

bool ZDrovDockPanelUtility::isDockPanelEntryVisible(const QString &panelId) const
{
    return d->panelEntryVisible.value(panelId);
}

void ZDrovDockPanelUtility::setSupportDockPanel(const QString &panelId, bool supported)
{
    if (!panelId.isEmpty())
        d->supportedDockPanels.insert(panelId, supported);
}

bool ZDrovDockPanelUtility::isSupportDockPanel(const QString &panelId) const
{
    return d->supportedDockPanels.value(panelId);
}

void ZDrovDockPanelUtilityPrivate::initAutoCreateDockPanel()
{
    autoCreateDockPanels = {ombrelDockPanelId(), coworkDockPanelId()};
}

void ZDrovDockPanelUtility::registerAutoCreateDockPanel(const QString &panelId)
{
    if (!panelId.isEmpty())
        d->autoCreateDockPanels.insert(panelId);
}

void ZDrovDockPanelUtility::unRegisterAutoCreateDockPanel(const QString &panelId)
{
    d->autoCreateDockPanels.remove(panelId);
}

bool ZDrovDockPanelUtility::isAutoCreateDockPanel(const QString &panelId) const
{
    return d->autoCreateDockPanels.contains(panelId);
}

void ZDrovDockPanelUtility::setForceVisible(const QString &panelId, ZDrovPanel::ForceVisibleState state)
{
    if (panelId.isEmpty())
        return;
    if (state != ForceVisibleState::None)
        d->forceVisibleStates.insert(panelId, state);
    else
        d->forceVisibleStates.remove(panelId);
    writeLogInfo(QString("panelId: %1, forceVisibleState: %2").arg(panelId).arg(int(state)),
                 "ZDrovDockPanelUtility::setForceVisible");
}

ZDrovPanel::ForceVisibleState ZDrovDockPanelUtility::getForceVisible(const QString &panelId) const
{
    return d->forceVisibleStates.value(panelId, ForceVisibleState::None);
}
