#pragma once

#include <QString>

/// Whether the address is left to the desktop's browser, as every address is without the browser module.
bool IsUseSystemBrowser(bool fromDocArea, const QString &url);
