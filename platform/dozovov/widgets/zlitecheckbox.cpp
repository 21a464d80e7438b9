/*
 * Sizes, hit-tests and paints a check box so that a focus ring fits round both box and label.
 * sizeHint reserves the ring's room on every side, indicatorRect places the box inside that room,
 * and paintEvent lets the style draw the box before it adds the label and the ring. Sizing and
 * painting must use the same metrics, spacing and room, or the label would be elided at its own
 * size hint.
 */
#include "zlitecheckbox.h"

#include "dozovov/theme/zlitestyle.h"

#include <QPainter>
#include <QStyleOptionButton>

namespace {
constexpr int DefaultSpacing = 6;
// Between the edge and the box or the label: the focus ring and a clear pixel inside it.
constexpr int RingRoom = ZDrawHelper::FocusRingWidth + 1;

int ringRoom()
{
    return ZLiteStyle::scaled(RingRoom);
}
} // namespace

ZLiteCheckBox::ZLiteCheckBox(QWidget *parent)
    : QCheckBox(parent)
    , ZLiteThemeSupports(this)
    , m_spacing(ZLiteStyle::scaled(DefaultSpacing))
{
}

ZLiteCheckBox::ZLiteCheckBox(const QString &text, QWidget *parent)
    : ZLiteCheckBox(parent)
{
    setText(text);
}

void ZLiteCheckBox::setSpacing(int spacing)
{
    m_spacing = qMax(0, spacing);
    updateGeometry();
    update();
}

QRect ZLiteCheckBox::indicatorRect() const
{
    const int side = style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this);
    const int sideHeight = style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, this);
    QRect box(ringRoom(), (height() - sideHeight) / 2, side, sideHeight);
    // Mirrored: with a width of 100 and a ring room of 3, the box's last pixel column is 96, which
    // leaves 97 to 99 for the ring.
    if (layoutDirection() == Qt::RightToLeft)
        box.moveRight(width() - 1 - ringRoom());
    return box;
}

QSize ZLiteCheckBox::sizeHint() const
{
    const int side = style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this);
    const int sideHeight = style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, this);
    const QFontMetrics metrics(font());
    const int textWidth = text().isEmpty() ? 0 : m_spacing + metrics.horizontalAdvance(text());
    // A box of 16, spacing 6, text 50 and ring room 3 make a width of 72 + 6 = 78.
    return QSize(side + textWidth, qMax(sideHeight, metrics.height())) + 2 * QSize(ringRoom(), ringRoom());
}

QSize ZLiteCheckBox::minimumSizeHint() const
{
    return sizeHint();
}

bool ZLiteCheckBox::hitButton(const QPoint &pos) const
{
    // The whole widget takes the click, including the ring's room and any empty space past the
    // label.
    return rect().contains(pos);
}

void ZLiteCheckBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.rect = indicatorRect();
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, this);

    // The ring goes round the box and the label, in the room that the size leaves round them.
    const QMargins room(ringRoom(), ringRoom(), ringRoom(), ringRoom());
    const QRect ringed = option.rect;
    if (text().isEmpty()) {
        // Clipped to the widget, which may be smaller than its size hint.
        drawThemedFocusRing(&painter, ringed.marginsAdded(room) & rect(), option.state);
        return;
    }
    QRect textRect = rect().marginsRemoved(room);
    if (layoutDirection() == Qt::RightToLeft)
        textRect.setRight(option.rect.left() - m_spacing);
    else
        textRect.setLeft(option.rect.right() + 1 + m_spacing);
    QColor color = themeColor(QStringLiteral("text"), stateSuffix(option.state));
    // Where the theme gives no text colour, the palette's is used.
    if (!color.isValid())
        color = palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText);
    painter.setPen(color);
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, textRect.width());
    QRect drawn;
    // The painter reports the bounds of what it drew, so the ring hugs the label, elided or not,
    // and not the full width of the widget.
    painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeading, shown, &drawn);
    drawThemedFocusRing(&painter, (ringed | drawn).marginsAdded(room) & rect(), option.state);
}
