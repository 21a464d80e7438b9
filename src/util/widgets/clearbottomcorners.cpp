/*
 * Erases pixels already painted, so it belongs after the content is drawn.
 */
#include "clearbottomcorners.h"

#include <QPainter>

void clearBottomCorners(QPainter *painter, const QRect &rect, int size)
{
    const QPoint up(0, -size);
    const QPoint right(size, 0);
    painter->save();
    // Under the default source-over mode a transparent brush would leave the pixels as they were.
    painter->setCompositionMode(QPainter::CompositionMode_Source);
    painter->setPen(Qt::NoPen);
    painter->setBrush(Qt::transparent);
    painter->drawPolygon(QPolygon({rect.bottomLeft() + up, rect.bottomLeft(), rect.bottomLeft() + right}));
    painter->drawPolygon(QPolygon({rect.bottomRight() - right, rect.bottomRight(), rect.bottomRight() + up}));
    painter->restore();
}
