#pragma once

#include <QtGlobal>

namespace os {

/// A window of any process on the display, as QWidget::winId() gives it; 0 is no window.
using WindowId = quintptr;

} // namespace os
