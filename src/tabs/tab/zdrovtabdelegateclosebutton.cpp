#include "zdrovtabdelegateclosebutton.h"

#include "util/unimplemented.h"

ZDrovTabDelegateCloseButton::ZDrovTabDelegateCloseButton(QWidget *parent, bool)
    : ZLiteButton(parent)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabDelegateCloseButton::setDisplayable(bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabDelegateCloseButton::setVisible(bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabDelegateCloseButton::updateIcon()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabDelegateCloseButton::updateVisible()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabDelegateCloseButton::onBtnClicked(bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabDelegateCloseButton::onTabCheckChanged(bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabDelegateCloseButton::onTabLockedChanged(bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabDelegateCloseButton::onTabHoverChanged(bool)
{
    DROV_UNIMPLEMENTED();
}

QString ZDrovTabDelegateCloseButton::iconName() const
{
    DROV_UNIMPLEMENTED();
    return {};
}
