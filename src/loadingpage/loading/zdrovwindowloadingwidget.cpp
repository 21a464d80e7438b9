#include "zdrovwindowloadingwidget.h"

#include "util/unimplemented.h"

ZDrovWindowLoadingWidget::ZDrovWindowLoadingWidget(QWidget *parent, int, bool)
    : QWidget(parent)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovWindowLoadingWidget::setFileKey(const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovWindowLoadingWidget::addLoadingPage(int, const QString &, const QString &, const QString &, bool,
                                              const ZDrovCloudFileInfo &, bool, int, const QString &, bool, bool,
                                              const QVariantMap &, bool, int, const QString &, const QVariantMap &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovWindowLoadingWidget::showLoading(int, bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovWindowLoadingWidget::stopLoading(int)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovWindowLoadingWidget::stopLoadingtips()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovWindowLoadingWidget::updateLoadingProcess(int)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovWindowLoadingWidget::isLabelRelaying() const
{
    DROV_UNIMPLEMENTED();
    return false;
}
