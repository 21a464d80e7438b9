#pragma once

namespace os {

/// Makes a window of this process take the keyboard that the window manager offers it (WM_TAKE_FOCUS) where the
/// keyboard is with no program's window. A window manager gives the keyboard itself as it offers it, stamped with the
/// time of the offer; one that moved the keyboard to a window of its own after that time, as xfwm4 does at times just
/// after it has started, has its own change refused by the server and leaves the first window of a start without the
/// keys that it was offered. The window then takes them with the offer's time, or with the server's where that too is
/// refused. An offer that comes once the keyboard has gone on to a window of this program's or of another's is left
/// alone, and so is one to a window that a modal one blocks, which the toolkit hands on. Call it once the application
/// object exists.
void takeOfferedKeyboard();

} // namespace os
