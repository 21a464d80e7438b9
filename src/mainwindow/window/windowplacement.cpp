/*
 * Chooses a window's size for a work area and corrects its position, by arithmetic that keeps no
 * state. The constants hold for 100 % scaling and pass through scaled() before they meet a real
 * length.
 */
#include "windowplacement.h"

#include "dozovov/theme/zlitestyle.h"

namespace WindowPlacement {
namespace {

// At 100 % scaling.
constexpr int MinimumLength = 400;
constexpr int LargestChosenWidth = 1400;
constexpr int WidthThreshold = 1200;
constexpr int HeightThreshold = 760;
constexpr int ScreenMargin = 20;
constexpr int MinimumInSight = 360;
constexpr QPoint CascadeStep(78, 36);
constexpr QPoint BesideStep(30, 40);
constexpr int FallBackTopInset = 20;

constexpr double HeightFactor = 4.0 / 3.0;

int scaled(int length)
{
    return ZLiteStyle::scaled(length);
}

QPoint scaled(QPoint step)
{
    return {scaled(step.x()), scaled(step.y())};
}

bool fits(int length, int available)
{
    return length >= scaled(MinimumLength) && length <= available;
}

/// The available length less the margins, where that leaves a comfortable size.
int withinMargins(int available, int threshold)
{
    // Takes the threshold unscaled. At 100 % and a threshold of 1200, 1300 gives 1260, but 1230
    // would leave only 1190 and so stays 1230.
    const int inner = available - 2 * scaled(ScreenMargin);
    return inner < scaled(threshold) ? available : inner;
}

int chooseWidth(int available)
{
    if (available <= scaled(WidthThreshold))
        return available;
    return qMin(scaled(LargestChosenWidth), withinMargins(available, WidthThreshold));
}

int chooseHeight(int width, int available)
{
    if (available <= scaled(HeightThreshold))
        return available;
    // A width of 1400 asks for a height of 1867; where only 1040 is available, the margins make it
    // 1000.
    const int height = qRound(width * HeightFactor);
    return height < available ? height : withinMargins(available, HeightThreshold);
}

} // namespace

QSize fitSize(const QSize &requested, const QSize &available)
{
    if (available.width() < scaled(WidthThreshold) && available.height() < scaled(HeightThreshold))
        return available;
    // The width is settled first because a chosen height is derived from it.
    const int width = fits(requested.width(), available.width()) ? requested.width() : chooseWidth(available.width());
    const int height =
        fits(requested.height(), available.height()) ? requested.height() : chooseHeight(width, available.height());
    return {width, height};
}

QRect centered(const QSize &size, const QRect &area)
{
    const QSize spare = area.size() - size;
    return {area.topLeft() + QPoint(spare.width() / 2, spare.height() / 2), size};
}

QPoint cascaded(const QPoint &previous)
{
    return previous + scaled(CascadeStep);
}

QPoint keptInSight(QPoint pos, const QRect &area)
{
    // Each coordinate is judged alone. In an area 1920 wide that starts at 0, x = 1600 leaves 319
    // in sight, less than 360, and goes back to 0.
    if (pos.x() < area.x() || area.right() - pos.x() < scaled(MinimumInSight))
        pos.setX(area.x());
    if (pos.y() < area.y() || area.bottom() - pos.y() < scaled(MinimumInSight))
        pos.setY(area.y());
    return pos;
}

QRect keptWithin(QRect rect, const QRect &area)
{
    if (!area.isValid() || !rect.isValid())
        return rect;
    const int least = scaled(MinimumLength);
    // setRight() changes the width and keeps the left edge. In an area 1920 wide, a window 800
    // wide at 1700 shrinks to the least width of 400, and moveRight() below then takes it to 1520.
    if (rect.right() > area.right())
        rect.setRight(qMax(area.right(), rect.left() + qMin(least, rect.width()) - 1));
    if (rect.bottom() > area.bottom())
        rect.setBottom(qMax(area.bottom(), rect.top() + qMin(least, rect.height()) - 1));
    if (rect.right() > area.right())
        rect.moveRight(area.right());
    if (rect.bottom() > area.bottom())
        rect.moveBottom(area.bottom());
    // The top left is corrected last, so it wins when the rectangle is larger than the area.
    rect.moveTo(qMax(rect.left(), area.left()), qMax(rect.top(), area.top()));
    return rect;
}

QRect beside(const QRect &other, const QRect &area)
{
    // Keeps the other window's size; only the position changes.
    QRect rect = other.translated(scaled(BesideStep));
    if (!area.contains(rect))
        rect.moveTo(area.left(), area.top() + scaled(FallBackTopInset));
    return rect;
}

} // namespace WindowPlacement
