#include "zdrovwindowblankwidget.h"

#include "util/unimplemented.h"

ZDrovWindowBlankWidget::ZDrovWindowBlankWidget(QWidget *parent)
    : QWidget(parent)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovWindowBlankWidget::paintEvent(QPaintEvent *)
{
    DROV_UNIMPLEMENTED();
}
