#pragma once

#include <QPoint>

// Input that every program takes for the user's. May be sent from any thread; false when the X server refuses it.
namespace os {

/// The position is in the screen's own pixels.
bool fakePointerMove(QPoint position);
/// Presses and releases the left button where the pointer is.
bool fakeLeftClick();

} // namespace os
