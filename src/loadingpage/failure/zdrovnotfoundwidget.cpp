#include "zdrovnotfoundwidget.h"

#include "util/unimplemented.h"

ZDrovNotFoundWidget::ZDrovNotFoundWidget(QWidget *parent)
    : QWidget(parent)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovNotFoundWidget::ensureShown()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovNotFoundWidget::notifyClientFocusNavigate(int)
{
    DROV_UNIMPLEMENTED();
}
