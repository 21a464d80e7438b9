/*
 * Reads whether skins follow the system and whether the system is dark, keeping no state of its
 * own.
 */
#include "zliteuiskinutil.h"

#include "os/colorscheme.h"
#include "zrt/settings.h"

const ZLiteuiSkinUtil &ZLiteuiSkinUtil::getInstance()
{
    static const ZLiteuiSkinUtil instance;
    return instance;
}

bool ZLiteuiSkinUtil::isFollowSystemTheme() const
{
    return zrt::ZPluginsSettings().value("zskincenter/followSystem", false).toBool();
}

bool ZLiteuiSkinUtil::isSystemDarkTheme() const
{
    if (const std::optional<bool> dark = os::ColorSchemeWatcher::prefersDark())
        return *dark;
    // Without the value the default 1 counts as light, so this returns false.
    return !os::Registry(os::Hive::User, SystemThemeKey).value("AppsUseLightTheme", 1).toBool();
}
