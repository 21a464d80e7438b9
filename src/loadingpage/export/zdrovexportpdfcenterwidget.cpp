#include "zdrovexportpdfcenterwidget.h"

#include "util/unimplemented.h"

ZDrovExportPDFCenterWidget::ZDrovExportPDFCenterWidget(QWidget *parent)
    : ZDrovCustomCenterWidgetBase(parent)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovExportPDFCenterWidget::setParams(const QVariantMap &)
{
    DROV_UNIMPLEMENTED();
}
