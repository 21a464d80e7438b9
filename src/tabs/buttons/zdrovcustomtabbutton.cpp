#include "zdrovcustomtabbutton.h"

#include "util/unimplemented.h"

ZDrovCustomTabButton::ZDrovCustomTabButton(QWidget *parent, const QString &id, const QString &text, const QString &url,
                                           const QString &iconData)
    : ZLiteButton(parent, static_cast<SizeType>(2))
    , m_id(id)
    , m_text(text)
    , m_url(url)
    , m_iconData(iconData)
{
    DROV_UNIMPLEMENTED();
}

ZDrovCustomTabButton::~ZDrovCustomTabButton() = default;

QSize ZDrovCustomTabButton::sizeHint() const
{
    DROV_UNIMPLEMENTED();
    return ZLiteButton::sizeHint();
}

void ZDrovCustomTabButton::onBtnClicked(bool)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovCustomTabButton::event(QEvent *event)
{
    return ZLiteButton::event(event);
}

void ZDrovCustomTabButton::mousePressEvent(QMouseEvent *event)
{
    ZLiteButton::mousePressEvent(event);
}

void ZDrovCustomTabButton::mouseReleaseEvent(QMouseEvent *event)
{
    ZLiteButton::mouseReleaseEvent(event);
}

void ZDrovCustomTabButton::enterEvent(QEvent *event)
{
    ZLiteButton::enterEvent(event);
}

void ZDrovCustomTabButton::leaveEvent(QEvent *event)
{
    ZLiteButton::leaveEvent(event);
}

void ZDrovCustomTabButton::paintEvent(QPaintEvent *event)
{
    DROV_UNIMPLEMENTED();
    ZLiteButton::paintEvent(event);
}

void ZDrovCustomTabButton::resizeEvent(QResizeEvent *event)
{
    ZLiteButton::resizeEvent(event);
}

void ZDrovCustomTabButton::onCloseBtnClicked()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCustomTabButton::updateWidget()
{
    update();
}

void ZDrovCustomTabButton::updateAfterMenuExit()
{
    DROV_UNIMPLEMENTED();
}
