#pragma once

namespace os::x11 {

/// Keeps the toolkit from taking this program for inactive while the keyboard is in one of its windows.
///
/// The toolkit takes a window that loses the keyboard for inactive unless it reads, within a moment, that the keyboard
/// came back. A window embedded in another program's loses it for a moment at every click, as the window manager gives
/// it to the top-level window, and takes it back as it reads the press; and whenever the host's focus proxy passes the
/// keyboard on. A program that is busy just then, as while it waits for the owner of the clipboard to tell what it can
/// paste, reads that the keyboard came back only long after that moment: the toolkit would take the program for
/// inactive, close the menu that the click opened and tell assistive clients of a deactivation, and then activate it
/// again. Such a deactivation is dropped while the server still has the keyboard in a window of the program's own. A
/// keyboard that another program has grabbed, rather than moved, still deactivates as before.
void keepActiveWhileKeyboardIsHere();

} // namespace os::x11
