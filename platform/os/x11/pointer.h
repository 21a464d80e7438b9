#pragma once

#include "windowid.h"

#include <QPoint>

// The pointer as the X server knows it, and the moves and resizes in which the window manager follows it.
namespace os {

struct PointerState
{
    /// In the screen's own pixels.
    QPoint position;
    /// The toolkit's own record is stale while the window manager or another process has the pointer.
    Qt::MouseButtons buttons;
};
PointerState pointerState();

/// Gives up the pointer, which a window holds from a press to its release.
void releasePointer();

/// Lets the window manager move a visible top-level window, keeping the screen point `grip` of it under the pointer,
/// until the left button is released. This process sees no release. A window manager that takes the pointer only after
/// the release is told of it, so that it lets the pointer and the keyboard go. False when the window manager cannot
/// do it.
bool startWindowMove(WindowId window, QPoint grip);
/// Likewise for resizing by one edge, or by two that meet in a corner.
bool startWindowResize(WindowId window, QPoint grip, Qt::Edges edges);
/// A move or resize that the user steers with the arrow keys.
bool startKeyboardWindowMove(WindowId window);
bool startKeyboardWindowResize(WindowId window);
/// Ends such a move or resize, for when the button was released before the window manager had the pointer.
void cancelWindowMove(WindowId window);

} // namespace os
