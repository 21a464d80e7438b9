#pragma once

#include <QRect>

#include <functional>

class QPainter;
class QPainterPath;
class QWidget;

namespace zlite {

// Cuts the window to what `paint` fills, drawn in the window's own coordinates, at the pixels of the screen: the edge
// follows the shape pixel by pixel at any scale. A pixel is kept where the shape covers at least `leastCoverage` of
// 255. A window that moves to a screen of another scale is cut again there: `paint` is kept for it, and holds its own
// copy of what it draws.
void cutToShape(QWidget *window, const std::function<void(QPainter *)> &paint, int leastCoverage);
// Where the desktop would show the transparent parts of a window as black, cuts the window to the shape.
void maskIfOpaque(QWidget *window, const QPainterPath &shape);
// The same for a window that is a rounded rectangle.
void maskCornersIfOpaque(QWidget *window, int radius);

// Where a compositor blends the shadow that a translucent window paints into its margins, the pointer goes through
// them to what lies beneath, and only the plate takes it, as it does where the window is cut to its plate. The window
// manager's frame follows only once it has the window: a window keeps the plate for each showing, and gives it again
// when it first paints.
class PointerPlate
{
public:
    void follow(QWidget *window, const QRect &plate);
    // The window has hidden, and its next showing has a frame of its own.
    void forget() { m_given = {}; }

private:
    QRect m_given;
};

} // namespace zlite
