#pragma once

#include "app/boot/zdrovsysinfo.h"
#include "dozovov/app/zhostsysinfoutils.h"

/// The pieces of the version information that describe the machine: all but the product's.
QMap<ZDrovSysInfo::InfoType, QString> describeSystem(const ZHostSysInfoUtils::Details &details,
                                                     const QString &installRoot);
