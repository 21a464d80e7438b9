#include "zdrovtempleteshoptabbutton.h"

#include "util/unimplemented.h"

ZDrovTempleteShopTabButton::ZDrovTempleteShopTabButton(QWidget *parent)
    : ZLiteButton(parent, static_cast<SizeType>(2))
{
    DROV_UNIMPLEMENTED();
}

ZDrovTempleteShopTabButton::~ZDrovTempleteShopTabButton() = default;

void ZDrovTempleteShopTabButton::closeFromMenu()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTempleteShopTabButton::noLongerShowFromMenu()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTempleteShopTabButton::updateCloseButtonGeometry()
{
    DROV_UNIMPLEMENTED();
}

QSize ZDrovTempleteShopTabButton::sizeHint() const
{
    DROV_UNIMPLEMENTED();
    return ZLiteButton::sizeHint();
}

bool ZDrovTempleteShopTabButton::event(QEvent *event)
{
    return ZLiteButton::event(event);
}

void ZDrovTempleteShopTabButton::mousePressEvent(QMouseEvent *event)
{
    ZLiteButton::mousePressEvent(event);
}

void ZDrovTempleteShopTabButton::mouseReleaseEvent(QMouseEvent *event)
{
    ZLiteButton::mouseReleaseEvent(event);
}

void ZDrovTempleteShopTabButton::enterEvent(QEvent *event)
{
    ZLiteButton::enterEvent(event);
}

void ZDrovTempleteShopTabButton::leaveEvent(QEvent *event)
{
    ZLiteButton::leaveEvent(event);
}

void ZDrovTempleteShopTabButton::paintEvent(QPaintEvent *event)
{
    DROV_UNIMPLEMENTED();
    ZLiteButton::paintEvent(event);
}

void ZDrovTempleteShopTabButton::resizeEvent(QResizeEvent *event)
{
    ZLiteButton::resizeEvent(event);
}

void ZDrovTempleteShopTabButton::onCloseBtnClicked()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTempleteShopTabButton::popupMenu()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTempleteShopTabButton::updateWidget()
{
    update();
}

void ZDrovTempleteShopTabButton::updateAfterMenuExit()
{
    DROV_UNIMPLEMENTED();
}
