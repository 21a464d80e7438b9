#include "zdrovwindowloadingwidget.h"

#include "util/unimplemented.h"

void ZDrovWindowLoadingWidget::onStartDownFinished(const QString &, const QString &, qint64, const QString &,
                                                   const QString &, const QString &, qint64)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovWindowLoadingWidget::onDownloadPermissionDenied(const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovWindowLoadingWidget::onOpenDocDirect(int)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovWindowLoadingWidget::onOpenDocReadOnly(int)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovWindowLoadingWidget::onOpenDocForEdit(int)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovWindowLoadingWidget::onOpenCloudCacheVersion()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovWindowLoadingWidget::onLoginStatusChanged()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovWindowLoadingWidget::openCloudDocOnline(const QString &, bool)
{
    DROV_UNIMPLEMENTED();
}
