#include "zdrovexportpdffailedcenterwidget.h"

#include "util/unimplemented.h"

ZDrovExportPDFFailedCenterWidget::ZDrovExportPDFFailedCenterWidget(QWidget *parent)
    : ZDrovCustomCenterWidgetBase(parent)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovExportPDFFailedCenterWidget::setParams(const QVariantMap &)
{
    DROV_UNIMPLEMENTED();
}
