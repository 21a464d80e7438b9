#include "zlitetiplabel.h"

#include <QMouseEvent>

ZLiteTipLabel::ZLiteTipLabel(QWidget *parent)
    : ZLiteClickableLabel(parent)
{
}

void ZLiteTipLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (!event)
        return;
    if (event->button() == Qt::LeftButton)
        emit labelLeftButonClicked();
    ZLiteClickableLabel::mouseReleaseEvent(event);
}

void ZLiteTipLabel::enterEvent(QEvent *event)
{
    ZLiteClickableLabel::enterEvent(event);
    if (isEnabled())
        emit labellMouseHoverStateChanged(true);
}

void ZLiteTipLabel::leaveEvent(QEvent *event)
{
    ZLiteClickableLabel::leaveEvent(event);
    if (isEnabled())
        emit labellMouseHoverStateChanged(false);
}

QColor ZLiteTipLabel::currentTextColor(const QString &state, const QColor &defaultColor) const
{
    if (!m_bFixedColor)
        return ZLiteClickableLabel::currentTextColor(state, defaultColor);
    const QColor own = palette().color(QPalette::Active, QPalette::Text);
    return own.isValid() ? own : defaultColor;
}
