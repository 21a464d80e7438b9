#pragma once

#include "zrt/settings.h"

/// The skin centre's settings; with `pushConfig`, those that the maker sends for it.
class ZSkinCenterSettings : public zrt::ZPluginsSettings
{
public:
    explicit ZSkinCenterSettings(bool pushConfig)
    {
        beginGroup(pushConfig ? "zskincenter/push_config" : "zskincenter");
    }
};
