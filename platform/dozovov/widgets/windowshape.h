#pragma once

#include <functional>

class QPainter;
class QPainterPath;
class QWidget;

namespace zlite {

// Cuts the window to what `paint` fills, drawn in the window's own coordinates, at the pixels of the screen: the edge
// follows the shape pixel by pixel at any scale. A pixel is kept where the shape covers at least `leastCoverage` of
// 255.
void cutToShape(QWidget *window, const std::function<void(QPainter *)> &paint, int leastCoverage);
// Where the desktop would show the transparent parts of a window as black, cuts the window to the shape.
void maskIfOpaque(QWidget *window, const QPainterPath &shape);
// The same for a window that is a rounded rectangle.
void maskCornersIfOpaque(QWidget *window, int radius);

} // namespace zlite
