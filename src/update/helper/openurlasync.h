#pragma once

#include "zdrovexport.h"

class QUrl;

// Opens an address or a file with the desktop's handler, from a pool thread. Always true: the outcome is not known.
ZDROV_EXPORT bool openUrlAsync(const QUrl &url);
