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

void ZDrovDockPanelUtility::transferPageFileInfo(ZDrovDockPanelUtility *, ZDrovSubPage *, int, const QVariantMap &)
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

QVariantMap ZDrovDockPanelUtilityPrivate::retrieveDockPanelPageParam(ZDrovSubPage *) const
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
