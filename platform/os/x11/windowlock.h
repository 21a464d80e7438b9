#pragma once

#include "windowid.h"

namespace os {

/// A disabled top-level window of this process looks as before, but takes no input and cannot be closed by the user.
/// Other windows are left alone.
void setWindowEnabled(WindowId window, bool enabled);
/// False for a window that is gone, and while its top-level window is disabled or blocked by a modal window.
bool isWindowEnabled(WindowId window);
/// Whether setWindowEnabled() has disabled its top-level window, whatever modal windows there are.
bool isWindowLocked(WindowId window);

} // namespace os
