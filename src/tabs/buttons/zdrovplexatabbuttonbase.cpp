#include "zdrovplexatabbuttonbase.h"

#include "util/unimplemented.h"

ZDrovPlexaTabButtonBase::ZDrovPlexaTabButtonBase(QWidget *parent)
    : ZLiteButton(parent, static_cast<SizeType>(1))
{
}

ZDrovPlexaTabButtonBase::~ZDrovPlexaTabButtonBase() = default;

void ZDrovPlexaTabButtonBase::init(const QString &)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovPlexaTabButtonBase::isHovered() const
{
    return m_hovered;
}

bool ZDrovPlexaTabButtonBase::isCollapsed() const
{
    return m_collapsed;
}

void ZDrovPlexaTabButtonBase::setCollapsed(bool)
{
    DROV_UNIMPLEMENTED();
}

QSize ZDrovPlexaTabButtonBase::sizeHint() const
{
    DROV_UNIMPLEMENTED();
    return ZLiteButton::sizeHint();
}

QSize ZDrovPlexaTabButtonBase::minimumSizeHint() const
{
    DROV_UNIMPLEMENTED();
    return ZLiteButton::minimumSizeHint();
}

void ZDrovPlexaTabButtonBase::updateForMorphing(const QStringList &names)
{
    DROV_UNIMPLEMENTED();
    ZDrovCompressMorphSupport::updateForMorphing(names);
}

void ZDrovPlexaTabButtonBase::popupMenu(const QPoint &) {}

void ZDrovPlexaTabButtonBase::onCloseBtnClicked()
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovPlexaTabButtonBase::event(QEvent *event)
{
    return ZLiteButton::event(event);
}

void ZDrovPlexaTabButtonBase::mousePressEvent(QMouseEvent *event)
{
    ZLiteButton::mousePressEvent(event);
}

void ZDrovPlexaTabButtonBase::mouseReleaseEvent(QMouseEvent *event)
{
    ZLiteButton::mouseReleaseEvent(event);
}

void ZDrovPlexaTabButtonBase::enterEvent(QEvent *event)
{
    ZLiteButton::enterEvent(event);
}

void ZDrovPlexaTabButtonBase::leaveEvent(QEvent *event)
{
    ZLiteButton::leaveEvent(event);
}

void ZDrovPlexaTabButtonBase::paintEvent(QPaintEvent *event)
{
    DROV_UNIMPLEMENTED();
    ZLiteButton::paintEvent(event);
}

void ZDrovPlexaTabButtonBase::resizeEvent(QResizeEvent *event)
{
    ZLiteButton::resizeEvent(event);
}

void ZDrovPlexaTabButtonBase::updateCloseButtonGeometry()
{
    DROV_UNIMPLEMENTED();
}
