#include "drawing_p.h"

#include <QtMath>

using namespace ZDrawHelper;

namespace {

constexpr int FlareBottomLeft = 0x40;
constexpr int FlareBottomRight = 0x80;
constexpr int FlareBottom = FlareBottomLeft | FlareBottomRight;
/// Smaller corners look crisper as pixel steps than as arcs.
constexpr int LargestSteppedRadius = 3;

/// Continues the path by a quarter turn from where it stands, which is at `startAngle` of the circle. `step` is the
/// diagonal that it takes, one pixel long.
void turnCorner(QPainterPath &path, int radius, const QPoint &step, int startAngle, int sweep)
{
    if (radius <= LargestSteppedRadius) {
        for (int i = 0; i < radius; ++i)
            path.lineTo(path.currentPosition() + step);
        return;
    }
    const qreal angle = qDegreesToRadians(qreal(startAngle));
    const QPointF center = path.currentPosition() - radius * QPointF(qRound(qCos(angle)), -qRound(qSin(angle)));
    path.arcTo(center.x() - radius, center.y() - radius, 2 * radius, 2 * radius, startAngle, sweep);
}

/// 1 for a corner that is rounded inwards, -1 for a flared one and 0 for a square one.
int cornerKind(int flags, int round, int flare)
{
    if (flags & round)
        return 1;
    return flags & flare ? -1 : 0;
}

} // namespace

QPainterPath ZDrovStyle::getTabPath(const QRect &rect, int radius, int cornerFlags)
{
    const QRectF r(rect);
    const int left = cornerKind(cornerFlags, RoundBottomLeft, FlareBottomLeft);
    const int right = cornerKind(cornerFlags, RoundBottomRight, FlareBottomRight);
    const int bottomRadius = left < 0 || right < 0 ? radius + 1 : radius;
    const int topLeftRadius = cornerFlags & RoundTopLeft ? radius : 0;
    const int topRightRadius = cornerFlags & RoundTopRight ? radius : 0;

    QPainterPath path({r.right() - right * bottomRadius, r.bottom()});
    if (right != 0)
        turnCorner(path, bottomRadius, {right, -1}, -90, right * 90);
    path.lineTo(r.right(), r.top() + topRightRadius);
    turnCorner(path, topRightRadius, {-1, -1}, 0, 90);
    path.lineTo(r.left() + topLeftRadius, r.top());
    turnCorner(path, topLeftRadius, {-1, 1}, 90, 90);
    path.lineTo(r.left(), r.bottom() - qAbs(left) * bottomRadius);
    if (left != 0)
        turnCorner(path, bottomRadius, {left, 1}, left > 0 ? 180 : 0, left * 90);
    if ((cornerFlags & FlareBottom) != FlareBottom)
        path.closeSubpath();
    return path;
}
