#include "dockpanel/utility/zdrovdockpanelutility_p.h"

#include "util/unimplemented.h"

bool ZDrovDockPanelUtility::notifyDockMessage(const QString &, const QString &, const QString &, const QString &,
                                              QObject *)
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovDockPanelUtility::storePendingOmbrelDeeplink(const QString &, const QString &, const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovDockPanelUtility::transferPageFileInfo(ZDrovDockPanelUtility *, ZDrovSubPage *, int, QVariantMap &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovDockPanelUtility::notifyRelativeDockUtilChanged(ZDrovDockPanelUtility *other, const QVariantMap &params)
{
    emit sigRelativeDockUtilChanged(other, params);
}

void ZDrovDockPanelUtilityPrivate::initConnection()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovDockPanelUtilityPrivate::initDockContainerEventList()
{
    DROV_UNIMPLEMENTED();
}

ZDrovSubPage *ZDrovDockPanelUtilityPrivate::retrieveCurrentSubPage() const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

QVariantMap ZDrovDockPanelUtilityPrivate::retrieveDockPanelPageParam(const ZDrovSubPage *) const
{
    DROV_UNIMPLEMENTED();
    return {};
}

void ZDrovDockPanelUtility::notifyActiveDocOpenFinished(const QString &, const QVariantMap &)
{
    DROV_UNIMPLEMENTED();
}

QStringList ZDrovDockPanelUtilityPrivate::retrieveDrovDockPanelIdList() const
{
    DROV_UNIMPLEMENTED();
    return {};
}

bool ZDrovDockPanelUtility::notifyDockMessage(const QString &, const QString &, const QMap<QString, QString> &,
                                              const QString &, QObject *)
{
    DROV_UNIMPLEMENTED();
    return false;
}

QString ZDrovDockPanelUtility::getDefaultDockContainerId()
{
    return QStringLiteral("dockContainer");
}

void ZDrovDockPanelUtility::tryFlushPendingOmbrelDeeplink(ZDrovSubPage *)
{
    DROV_UNIMPLEMENTED();
}

QVariantMap ZDrovDockPanelUtility::getPageInfoByID(const QString &) const
{
    DROV_UNIMPLEMENTED();
    return {};
}

QVariantMap ZDrovDockPanelUtility::getPageInfoByNativeId(const QString &) const
{
    DROV_UNIMPLEMENTED();
    return {};
}

void ZDrovDockPanelUtility::processDockWebPanelMouseEvent(QWidget *, QEvent::Type, const QPoint &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovDockPanelUtility::setCoworkPanelWasVisibleBeforePageSwitch(bool)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovDockPanelUtility::isCurCloudDocSupportOmbrelPanel() const
{
    DROV_UNIMPLEMENTED();
    return true;
}

ZDrovPanel::DockEvent ZDrovDockPanelUtility::toDockEvent(const QString &)
{
    DROV_UNIMPLEMENTED();
    return ZDrovPanel::DockEvent::Invalid;
}

void ZDrovDockPanelUtility::notifyCoworkPanelVisibilityChanged(bool)
{
    DROV_UNIMPLEMENTED();
}

QString ZDrovDockPanelUtility::retrievePanelIdFromBrowserId(int) const
{
    DROV_UNIMPLEMENTED();
    return {};
}

QVariantMap ZDrovDockPanelUtility::retrieveCurrentPageInfo() const
{
    DROV_UNIMPLEMENTED();
    return {};
}

void ZDrovDockPanelUtility::pageReady(int)
{
    DROV_UNIMPLEMENTED();
}
