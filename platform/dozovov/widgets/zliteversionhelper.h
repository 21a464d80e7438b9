#pragma once

#include <QWidget>

namespace dozovov::ZLiteVersionHelper {

/// Tells the user, over one of this process's windows, that a feature is not part of this installation.
void showNeedUpateFullPackMsgBox(WId window);

} // namespace dozovov::ZLiteVersionHelper
