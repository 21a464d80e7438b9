#include "zdrovdockcontainerwidget.h"

#include "util/unimplemented.h"

ZDrovDockContainerWidget::ZDrovDockContainerWidget(QWidget *parent)
    : QDockWidget(parent)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovDockContainerWidget::addDockPanel(int, const QString &, const QString &, const QVariantMap &)
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovDockContainerWidget::hasDockPanel(int, const QString &) const
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovDockContainerWidget::addCommonPanelParams(const QVariantMap &)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovDockContainerWidget::hasShownOnce() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovDockContainerWidget::setPanelWidthHint(int)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovDockContainerWidget::setHiddenByHost(bool)
{
    DROV_UNIMPLEMENTED();
}
