#pragma once

#include "zresourceloader.h"
#include "zskininfo.h"

#include <QMap>
#include <QObject>
#include <QVariantMap>

class ZThemeLoader;

/// Finds skins and applies them. A skin is a theme folder (see docs/look.md), shipped or in one of the search paths.
class ZLiteSkin : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    static void writeLog(const QString &text, bool isError = false, const QString &tag = {});

    void setOfficeInfo(const ZLitOfficeInfo &info) { m_officeInfo = info; }
    const ZLitOfficeInfo &officeInfo() const { return m_officeInfo; }
    /// The default skin, whose style and files every other skin shares.
    void setDefaultBaseSkinInfo(const ZLiteSkinInfo &info) { m_baseInfo = info; }
    QString getDefaultLightSkinName() const;
    QString getDefaultDarkSkinName() const;

    /// False for an unknown skin and, without `force`, for the current one.
    bool switchSkin(const QString &name, bool force);
    ZLiteSkinInfo getSkinInfo() const { return m_info; }
    bool lastSkinSwitchResult() const { return m_lastSwitchResult; }
    void resetLastSkinSwitchResult() { m_lastSwitchResult = true; }

    ZThemeLoader *getTheme() const;
    ZResourceLoader *getResourceLoader() { return &m_resourceLoader; }

    /// The folder of the current user's own skins.
    virtual QString customThemesPath() const { return {}; }
    void addSearchPath(const QString &path);
    void removeSearchPath(const QString &path);
    /// The folder of a shipped or installed skin; empty when there is none.
    QString getSkinPathInPlugins(const QString &name) const;
    /// The skins that are installed rather than shipped.
    QList<ZCompendSkinInfo> getPluginSkinCompendInfoList() const;
    /// Completes the record of the installed skin that it names.
    void writePluginSkinInfoData(ZCompendSkinInfo &info) const;

    /// A sub-package is a folder of theme files, or a compiled resource file, that a module lays over every skin for
    /// the rest of the run.
    bool addSubPackage(const QString &name, const QString &path);
    bool removeSubPackage(const QString &name);
    bool hasSubPackage(const QString &name) const { return m_subPackages.contains(name); }

    /// The user's own value for a property, as the terms of a theme file. Without terms the skin's value applies again.
    void setThemeData(const QString &themeClass, const QString &property, const QStringList &terms);
    double fontScalingFactor() const { return m_fontScalingFactor; }
    void setFontScalingFactor(double factor);

    /// With this on, the application's property "paletteName" follows the skin's name, for tools that inspect it.
    void setStorePaletteName(bool store) { m_storePaletteName = store; }

signals:
    void skinChanged();

protected:
    virtual void buildRccResource(const ZLiteSkinInfo &info);
    /// Further resource files with icons, in the order in which they are loaded.
    virtual QStringList getIconCachePaths(const ZLiteSkinInfo &info) const;

    const ZLiteSkinInfo &baseSkinInfo() const { return m_baseInfo; }
    /// What the user has changed: the theme data and the size of text.
    QVariantMap userConfig() const;
    void setUserConfig(const QVariantMap &config);
    /// Reads the current skin again, if there is one.
    void reapply();
    void dropSubPackages() { m_subPackages.clear(); }

private:
    QStringList installedRoots() const;
    QStringList roots() const;
    bool apply(const QString &name);

    ZLitOfficeInfo m_officeInfo;
    ZLiteSkinInfo m_baseInfo;
    ZLiteSkinInfo m_info;
    ZResourceLoader m_resourceLoader;
    QStringList m_searchPaths;
    QMap<QString, QString> m_subPackages;
    QMap<QString, QVariantMap> m_themeData;
    double m_fontScalingFactor = 1.0;
    bool m_lastSwitchResult = true;
    bool m_storePaletteName = false;
};
