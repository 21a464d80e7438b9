#include "zdrovtemploginwidget.h"

#include "util/unimplemented.h"

ZDrovTempLoginWidget::ZDrovTempLoginWidget(QWidget *parent)
    : ZLiteButton(parent)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTempLoginWidget::setShortText(bool)
{
    DROV_UNIMPLEMENTED();
}
