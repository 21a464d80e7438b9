#pragma once

#include "zrt/settings.h"

/// The information centre's own settings: its page address for debugging and the daily quota of problem reports.
/// Opened at "<version>/<application>/zinfocenter"; make one on the stack where it is needed.
class ZInfoCenterSettings : public zrt::ZVersionSettings
{
public:
    ZInfoCenterSettings();
};
