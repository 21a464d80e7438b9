#include "dockpanel/utility/zdrovdockpanelutility_p.h"

#include "dockpanel/panels/zdrovdockcontainerwidget.h"
#include "dockpanel/utility/dockpanelids.h"
#include "util/unimplemented.h"

void ZDrovDockPanelUtility::setDockPanelVisible(const QString &, bool, int, const QString &, const QVariantMap &, bool)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovDockPanelUtility::isDockVisibilityChanging() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovDockPanelUtility::setSupportDockPanel(const QString &, bool)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovDockPanelUtility::isSupportDockPanel(const QString &) const
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovDockPanelUtility::assignPrefferedDockWidth(int)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovDockPanelUtility::addPanelEntryButton(const QString &, ZLiteButton *)
{
    DROV_UNIMPLEMENTED();
}

ZLiteButton *ZDrovDockPanelUtility::getPanelEntryButton(const QString &) const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

void ZDrovDockPanelUtility::setDockPanelEntryVisible(const QString &, bool)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovDockPanelUtility::isDockPanelEntryVisible(const QString &) const
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovDockPanelUtility::postDockEntryClickEvent(int, const ZDrovSubPage *, bool, const QHash<QString, QString> &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovDockPanelUtility::postDockPanelShowEvent(int, const ZDrovSubPage *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovDockPanelUtility::postDockPanelResizeEvent(int, const ZDrovSubPage *, const QSize &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovDockPanelUtility::postDockPanelDurationEvent(int, qint64)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovDockPanelUtility::setDockContainerVisible(bool)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovDockPanelUtility::isDockPanelCreated(int, const QString &) const
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovDockPanelUtility::setForceVisible(const QString &, ZDrovPanel::ForceVisibleState)
{
    DROV_UNIMPLEMENTED();
}

ZDrovPanel::ForceVisibleState ZDrovDockPanelUtility::getForceVisible(const QString &) const
{
    DROV_UNIMPLEMENTED();
    return ZDrovPanel::ForceVisibleState::None;
}

bool ZDrovDockPanelUtility::hasPanelWithWebView(QWidget *) const
{
    DROV_UNIMPLEMENTED();
    return false;
}

QWidget *ZDrovDockPanelUtility::getCefViewWidget(int) const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

void ZDrovDockPanelUtility::registerAutoCreateDockPanel(const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovDockPanelUtility::unRegisterAutoCreateDockPanel(const QString &)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovDockPanelUtility::isDockContainerWidthPolicyEnabled() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovDockPanelUtilityPrivate::isDockPanelWidthPolicyEnabled(const QString &) const
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovDockPanelUtilityPrivate::initAutoCreateDockPanel()
{
    autoCreateDockPanels = {ombrelDockPanelId(), coworkDockPanelId()};
}

void ZDrovDockPanelUtilityPrivate::updateDockContainerVisibleStatus(const QString &, bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovDockPanelUtilityPrivate::onDockContainerVisibilityChanged(bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovDockPanelUtilityPrivate::onDockPanelVisibilityChanged(const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovDockPanelUtilityPrivate::onDockPanelInitialWidthPolicyPrepared(qint64, const QVariantMap &)
{
    DROV_UNIMPLEMENTED();
}

DockWidthPolicy ZDrovDockPanelUtilityPrivate::computeDockWidthPolicy(const QString &, int) const
{
    DROV_UNIMPLEMENTED();
    return {};
}

int ZDrovDockPanelUtilityPrivate::computeDynamicDockMaxWidth() const
{
    DROV_UNIMPLEMENTED();
    return 0;
}

void ZDrovDockPanelUtilityPrivate::updateDockContainerSizeByPolicy(const QString &)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovDockPanelUtility::isDockPanelVisible(const QString &) const
{
    DROV_UNIMPLEMENTED();
    return false;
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

void ZDrovDockPanelUtilityPrivate::onNotifyActionsMapDefault(const QMap<QString, QString> &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovDockPanelUtilityPrivate::restorePanelSizeState(const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovDockPanelUtilityPrivate::initDockCompanyEntryStatus()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovDockPanelUtilityPrivate::refreshDockCompanyEntryStatus(bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovDockPanelUtilityPrivate::onLoginStatusChanged()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovDockPanelUtilityPrivate::onThreadInitialDataPrepared()
{
    DROV_UNIMPLEMENTED();
}
