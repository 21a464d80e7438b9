#include "zdrovcustomwidget.h"

#include "util/unimplemented.h"

ZDrovCustomWidget::ZDrovCustomWidget(QWidget *parent)
    : QWidget(parent)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCustomWidget::setCenterWidget(ZDrovCustomCenterWidgetBase *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCustomWidget::ensureLayout()
{
    DROV_UNIMPLEMENTED();
}
