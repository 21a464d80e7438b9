#include "zliteclosebutton.h"

#include "dozovov/theme/zdrawhelper.h"

ZLiteCloseButton::ZLiteCloseButton(QWidget *parent, bool focusable)
    : ZLiteButton(parent, LargeSize)
{
    setIcon(ZDrawHelper::loadIcon(QStringLiteral("symbol_cross_two_zd"), this));
    setFocusPolicy(focusable ? Qt::TabFocus : Qt::NoFocus);
    setAccessibleName(tr("Close"));
}
