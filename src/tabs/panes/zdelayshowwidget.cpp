#include "zdelayshowwidget.h"

#include "util/unimplemented.h"

void ZDelayShowWidget::delayHide()
{
    DROV_UNIMPLEMENTED();
}

void ZDelayShowWidget::nondelayShow()
{
    DROV_UNIMPLEMENTED();
}
