#pragma once

#include <QString>

/// The settings of the user and of the system that choose among skins.
class ZLiteuiSkinUtil
{
public:
    /// The key of the user's registry that says whether the system is dark, on a desktop without the portal.
    static constexpr char SystemThemeKey[] = R"(Software\MicroSoft\Windows\CurrentVersion\Themes\Personalize)";

    static const ZLiteuiSkinUtil &getInstance();

    bool isFollowSystemTheme() const;
    bool isSystemDarkTheme() const;

    /// The folder of the users' skins, and the one that earlier versions used.
    static QString getSkinsFolderName() { return QStringLiteral("skins_v2"); }
    static QString getOldSkinsFolderName() { return QStringLiteral("skins"); }
};
