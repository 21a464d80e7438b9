#pragma once

#include <QString>

/// The font of the interface.
namespace ZFontHelper {

/// The first of the preferred families that is installed, or else the desktop's own. Needs the application object.
QString uiFontFamily();
/// In points.
int uiFontSize();

} // namespace ZFontHelper
