#include "zdrovnewtabbutton.h"

#include "util/unimplemented.h"

ZDrovNewTabButton::ZDrovNewTabButton(QWidget *parent, bool)
    : ZLiteButton(parent)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovNewTabButton::isTextShown() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovNewTabButton::showText()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovNewTabButton::setHoverPaneEnabled(bool)
{
    DROV_UNIMPLEMENTED();
}

QRect ZDrovNewTabButton::buttonPartRect() const
{
    DROV_UNIMPLEMENTED();
    return {};
}

void ZDrovNewTabButton::updateButtonState(bool, bool)
{
    DROV_UNIMPLEMENTED();
}
