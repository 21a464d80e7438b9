#pragma once

#include "zdcinfoc.h"

namespace ZAppLifeInfoHelper {

// Reports that the user has started an application, with the caller's details.
void sendStart(const QString &appName, const ZDcFields &details = {});
// The counterpart, when the user has closed it.
void sendEnd(const QString &appName);

} // namespace ZAppLifeInfoHelper
