#include "zlitetiplabel.h"

#include "zdrovtipgroup.h"

ZLiteTipLabel::ZLiteTipLabel(QWidget *parent)
    : ZLiteClickableLabel(parent)
{
    // A press that began elsewhere, or a release away from the line, is no click.
    connect(this, &ZLiteClickableLabel::labelClicked, this, &ZLiteTipLabel::labelLeftButonClicked);
}

bool ZLiteTipLabel::canAccessiblePress() const
{
    const auto *group = qobject_cast<const ZDrovTipGroup *>(parentWidget());
    return group ? group->isLineClickable(this) : isHoverCursorMode();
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
