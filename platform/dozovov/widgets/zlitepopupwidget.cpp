/*
 * Places a panel against its anchor and keeps its arrow aimed at it. platePosition() chooses the
 * side, fits the plate into the screen's available area and hands the result to aimArrow(), which
 * stores where the arrow stands along the plate; outline() builds the window's shape from that
 * state. The arrow's height counts both in the gap to the anchor and in the extra margins.
 */
#include "zlitepopupwidget.h"

#include "anchorplacement.h"
#include "metrics_p.h"
#include "windowshape.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScreen>
#include <QStyleOption>

using namespace zlite;

namespace {
constexpr int ArrowHeight = 7;
constexpr int ArrowInset = 20;
constexpr int AnchorGap = 4;
constexpr int SlideMs = 160;
} // namespace

ZLitePopupWidget::ZLitePopupWidget(QWidget *parent, Qt::WindowFlags flags)
    : ZLiteWidgetContainerWindow(parent, flags)
{
}

void ZLitePopupWidget::setArrowVisible(bool visible)
{
    m_arrowVisible = visible;
    // Room is kept at the top and the bottom alike, because platePosition() settles only later on
    // which side the arrow stands.
    setExtraMargins({0, arrowHeight(), 0, arrowHeight()});
}

void ZLitePopupWidget::setArrowSize(const QSize &size)
{
    m_arrowSize = size;
    setArrowVisible(m_arrowVisible);
}

QSize ZLitePopupWidget::arrowSize() const
{
    if (!m_arrowSize.isEmpty())
        return m_arrowSize;
    // The base lies one pixel inside the plate.
    const int height = scaled(ArrowHeight);
    // A height of 7 gives a base of 16: measured from one pixel inside the plate the arrow is 8
    // high and 8 wide on each side of its tip, so its edges run at 45 degrees.
    return {2 * (height + 1), height};
}

void ZLitePopupWidget::setAnchorSpacing(int spacing)
{
    m_anchorSpacing = spacing;
}

int ZLitePopupWidget::anchorSpacing() const
{
    return m_anchorSpacing >= 0 ? m_anchorSpacing : scaled(AnchorGap);
}

void ZLitePopupWidget::setPopupAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment & Qt::AlignRight ? Qt::AlignRight : Qt::AlignLeft;
}

void ZLitePopupWidget::setPopupAnimation(bool on, int moveDistance)
{
    m_moveDistance = on ? moveDistance : 0;
}

void ZLitePopupWidget::popup(QWidget *anchor)
{
    // The slide below reads pos() and m_above, so the panel has to be shown and placed first.
    show(anchor, Qt::AlignLeft | Qt::AlignBottom);
    if (m_moveDistance == 0)
        return;
    // It slides towards the anchor, from above one that it opens above.
    auto *slide = new QPropertyAnimation(this, "pos", this);
    slide->setStartValue(pos() + QPoint(0, m_above ? -m_moveDistance : m_moveDistance));
    slide->setEndValue(pos());
    slide->setDuration(SlideMs);
    slide->setEasingCurve(QEasingCurve::OutCubic);
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}

void ZLitePopupWidget::hidePopup()
{
    hide();
}

QPoint ZLitePopupWidget::platePosition(const QRect &anchorRect, const QSize &plateSize)
{
    const QScreen *shownOn = zlite::anchorScreen(anchorRect);
    const QRect area = (shownOn ? shownOn : screen())->availableGeometry();
    const int gap = anchorSpacing() + arrowHeight() + anchorOffset().y();

    // An anchor whose bottom row is 99 and a gap of 11 put the plate's top at 111; the + 1 is
    // there because QRect::bottom() is the last row inside.
    QRect plate(QPoint(anchorRect.left() + anchorOffset().x(), anchorRect.bottom() + 1 + gap), plateSize);
    if (m_alignment == Qt::AlignRight)
        plate.moveRight(anchorRect.right() + anchorOffset().x());
    m_above = openAboveIfNoRoomBelow(anchorRect, plate, area);
    // The plate is moved into the screen before the arrow is aimed, since aimArrow() stores
    // offsets from the plate's final left edge.
    plate.moveTopLeft(keptWithin(plate, area).topLeft());
    aimArrow(anchorRect, plate);
    return plate.topLeft();
}

void ZLitePopupWidget::aimArrow(const QRect &anchorRect, const QRect &plate)
{
    // At a scale of 1, an anchor centred 5 pixels from the plate's left edge still gets its arrow
    // at 20, clear of the corner.
    m_arrowX = qBound(scaled(ArrowInset), anchorRect.center().x() - plate.left(), plate.width() - scaled(ArrowInset));
    m_anchorLeft = anchorRect.left() - plate.left();
    m_anchorRight = anchorRect.right() - plate.left();
    maskIfOpaque(this, outline());
    update();
}

int ZLitePopupWidget::arrowXOverAnchor(int preferred, int halfWidth, int plateInset) const
{
    if (m_anchorLeft + halfWidth <= preferred && preferred <= m_anchorRight - halfWidth)
        return preferred;
    // An anchor from 30 to 50 and a half width of 8 allow 38 to 42 on a wide plate, so a preferred
    // 20 becomes 38. Where no place satisfies both limits, the preferred one is kept.
    const int least = qMax(m_anchorLeft + halfWidth, halfWidth + plateInset);
    const int most = qMin(m_anchorRight - halfWidth, plateRect().width() - 1 - halfWidth - plateInset);
    return least > most ? preferred : qBound(least, preferred, most);
}

QPainterPath ZLitePopupWidget::outline() const
{
    const QPainterPath plate = ZLiteWidgetContainerWindow::outline();
    if (!m_arrowVisible)
        return plate;
    // The arrow's base lies one pixel inside the plate, so that the two shapes merge.
    const QRectF rect = plateRect();
    const qreal outward = m_above ? 1 : -1;
    // The base starts one pixel inside and the arrow is arrowHeight() + 1 long, so its tip ends
    // arrowHeight() pixels outside the plate.
    const QPointF base(rect.left() + m_arrowX, (m_above ? rect.bottom() : rect.top()) - outward);
    const QSizeF size(arrowSize().width() / 2.0, arrowHeight() + 1);
    QPainterPath arrow;
    arrow.addPolygon(QPolygonF({base - QPointF(size.width(), 0), base + QPointF(0, outward * size.height()),
                                base + QPointF(size.width(), 0)}));
    arrow.closeSubpath();
    return plate.united(arrow);
}

void ZLitePopupWidget::paintEvent(QPaintEvent *event)
{
    ZLiteWidgetContainerWindow::paintEvent(event);
    if (!m_arrowVisible)
        return;
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    drawArrow(&painter, &option, plateRect());
}

void ZLitePopupWidget::drawArrow(QPainter *, const QStyleOption *, const QRect &) {}

int ZLitePopupWidget::arrowHeight() const
{
    return m_arrowVisible ? arrowSize().height() : 0;
}
