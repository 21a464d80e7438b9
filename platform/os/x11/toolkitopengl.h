#pragma once

namespace os {

// The toolkit's xcb platform loads an OpenGL integration as it connects to the display, and with it the system's
// OpenGL stack and driver, unless QT_XCB_GL_INTEGRATION names another or "none". The suite's programs draw with the
// toolkit's raster engine alone and embed their windows at the X level, so they ask for none.

/// Asks the toolkit for no OpenGL integration, unless the environment names one, which is kept. The processes that
/// this one starts get the environment as it was. For a program's very start, before it starts a thread or another
/// process.
void declineToolkitOpenGl();

} // namespace os
