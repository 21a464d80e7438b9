/*
 * Paints a translucent grey line along the edge of its parent, one top corner of it in another
 * colour when asked; the setters store values and request the repaint.
 */
#include "zwindowborder_p.h"

#include <QPainter>

namespace {

// Darkens a light window and lightens a dark one.
const QColor LineColor(128, 128, 128, 112);

} // namespace

ZWindowBorder::ZWindowBorder(QWidget *window)
    : QWidget(window)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    lower();
}

void ZWindowBorder::setOpacity(qreal opacity)
{
    m_opacity = opacity;
    update();
}

void ZWindowBorder::setCornerColor(const QColor &color, const QWidget *neighbour)
{
    update(m_corner);
    m_cornerColor = color;
    m_corner = {};
    if (color.isValid() && neighbour && neighbour->window() == window()) {
        const QRect beside(neighbour->mapTo(window(), QPoint()), neighbour->size());
        // In a window 800 wide, a neighbour at x 0 to 199 and 40 high gives a corner of x 200 to
        // 799, y 0 to 39.
        m_corner = isRightToLeft() ? QRect(0, 0, beside.left(), beside.bottom() + 1)
                                   : QRect(QPoint(beside.right() + 1, 0), QPoint(rect().right(), beside.bottom()));
    }
    update(m_corner);
}

void ZWindowBorder::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setOpacity(m_opacity);
    // Leaves only the frame to paint, so the whole rectangles filled below colour nothing inside
    // it.
    painter.setClipRegion(QRegion(rect()) - rect().adjusted(Width, Width, -Width, -Width));
    painter.fillRect(rect(), LineColor);
    if (m_corner.isValid())
        painter.fillRect(m_corner, m_cornerColor);
}
