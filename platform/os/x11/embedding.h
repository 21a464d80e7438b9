#pragma once

#include "windowid.h"

// The host's side of embedding another process's window. The other side is os::EmbeddedWindow.
namespace os {

/// Lets a window survive this process: X destroys embedded windows with their host unless they are in its save-set.
/// The window is then left hidden on the screen. Call it before the window is embedded.
bool addToSaveSet(WindowId window);
void removeFromSaveSet(WindowId window);

/// Hides a window and moves it to the top left corner of a parent, or out onto the screen for the parent 0. A window
/// must be taken out before its host window is destroyed, or it is destroyed with it.
bool reparentWindow(WindowId window, WindowId parent);

} // namespace os
