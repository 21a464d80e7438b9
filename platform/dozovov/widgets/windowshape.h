#pragma once

class QPainterPath;
class QWidget;

namespace zlite {

// Where the desktop would show the transparent parts of a window as black, cuts the window to the shape.
void maskIfOpaque(QWidget *window, const QPainterPath &shape);
// The same for a window that is a rounded rectangle.
void maskCornersIfOpaque(QWidget *window, int radius);

} // namespace zlite
