#pragma once

#include "windowid.h"

namespace os {

/// A number that any process can attach to a window for its owner to read; 0 when there is none.
quint32 windowUserData(WindowId window);
void setWindowUserData(WindowId window, quint32 value);

} // namespace os
