/*
 * Paints a hairline centred in the contents rectangle. Sizes and policies are written for the
 * upright line and transposed for the horizontal one.
 */
#include "zseparatorline.h"

#include "metrics_p.h"

#include <QPainter>

using namespace zlite;

ZSeparatorLine::ZSeparatorLine(QWidget *parent, Qt::Orientation orientation)
    : QWidget(parent)
    , ZLiteThemeSupports(this)
    , m_orientation(orientation)
{
    const QSizePolicy upright(QSizePolicy::Fixed, QSizePolicy::Preferred);
    setSizePolicy(orientation == Qt::Vertical ? upright : upright.transposed());
}

void ZSeparatorLine::setMargin(const QMargins &margins)
{
    setContentsMargins(margins);
}

QSize ZSeparatorLine::sizeHint() const
{
    const QSize upright(hairline(), scaled(IconExtent));
    // The margins are added to the hint, so they do not shorten the line at its preferred size.
    return (m_orientation == Qt::Vertical ? upright : upright.transposed()).grownBy(contentsMargins());
}

void ZSeparatorLine::paintEvent(QPaintEvent *)
{
    // Margins that leave no room would make the line vanish, so it is then drawn across the whole
    // widget.
    const QRect area = contentsRect().isEmpty() ? rect() : contentsRect();
    const QSize line =
        m_orientation == Qt::Vertical ? QSize(hairline(), area.height()) : QSize(area.width(), hairline());
    QPainter(this).fillRect(QStyle::alignedRect(layoutDirection(), Qt::AlignCenter, line, area),
                            themeColor(ZDrawHelper::Prop_Separator));
}

ZLiteSperatorWidget::ZLiteSperatorWidget(QWidget *parent, Qt::Orientation orientation)
    : ZSeparatorLine(parent, orientation)
{
    // The inset lies at the two ends of the line, not at its sides.
    const int inset = scaled(8);
    setMargin(orientation == Qt::Vertical ? QMargins(0, inset, 0, inset) : QMargins(inset, 0, inset, 0));
}
