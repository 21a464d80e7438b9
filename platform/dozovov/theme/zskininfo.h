#pragma once

#include <QStringList>

/// A skin, and the files and style that go with it.
struct ZLiteSkinInfo
{
    QString name;
    /// The folder that the skin was loaded from; empty for a shipped skin.
    QString packagePath;
    /// Further theme folders, laid over the skin when they exist.
    QString themeFile;
    QString styleName;
    QString layoutName;
    /// Compiled resource files, loaded when they exist.
    QString appResourceFile;
    QString sharedResourceFile;
    QString appName;
    QString productThemeFile;
};

/// The program that a skin engine works for.
struct ZLitOfficeInfo
{
    QString product;
    QString appName;
    QString organization;
    QString productVersion;
    QString productName;
    QString localHome;
    QString home;
    QString officeHome;
    QString resources;
    /// Holds a folder of skins for each user.
    QString customThemesRoot;
    QString shelllessProduct;
    bool shellless = false;
};

/// A skin as a catalogue shows it.
struct ZCompendSkinInfo
{
    QString name;
    QString displayName;
    QString iconPath;
    QStringList labels;
    QString packagePath;
    bool isPlugin = false;
};
