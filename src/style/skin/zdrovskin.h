#pragma once

#include "dozovov/theme/zskininfo.h"
#include "zdrovexport.h"

#include <QFont>
#include <QIcon>
#include <QObject>

#include <memory>

class ZDrovMainWindow;
class ZDrovSkinCenterProxy;
class ZDrovSkinImpl;
class ZResourceLoader;
class ZThemeLoader;

namespace ZIC {
class NotifierMonitor;
}

/// The shell's skin: restores it at start, switches and stores it, and follows the system's light or dark theme.
class ZDROV_EXPORT ZDrovSkin : public QObject
{
    Q_OBJECT

public:
    enum class DefaultSkinMode { Light = 0, Dark = 1 };

    /// Restores the user's skin and installs the shell's style.
    explicit ZDrovSkin(QObject *parent = nullptr);
    ~ZDrovSkin() override;

    // The current skin
    ZLiteSkinInfo getSkinInfo() const;
    QString getSkinName() const;
    QString getSkinConfigPath() const;
    bool isDarkSkin() const;
    /// The default skin, in its light or its dark variant.
    bool isDefaultSkin() const;
    bool is2019govSkin() const;
    bool isForcedUsingDefaultSkin() const;
    /// Whether the skin has changed since the start.
    bool isChanged() const { return m_changed; }
    void informChanged() { m_changed = true; }

    // Switching and storing
    /// With `save` the skin is stored for the current user. `allProducts` only shows in the log.
    void switchSkin(const QString &name, bool save, bool allProducts, bool force);
    void saveSkin(const QString &name, bool allProducts);
    QString getCurLastSaveSkinName() const;
    QStringList getSkinHistory() const;
    void addSkinHistory(const QString &name);
    void removeSkinHistory(const QString &name);
    void clearSkinHistory();
    /// Called by the application when it closes.
    void reset(bool closing);

    // The system's theme
    /// Every desktop that this runs on announces its colour scheme, and the portal watch says when it changes.
    bool isSupportFollowSystem() const { return true; }
    bool isFollowSystemTheme() const;
    /// Switches to the variant of the current skin that matches the system.
    void followSystemThem();

    // The catalogue
    QString getDefaultSkinNameByMode(DefaultSkinMode mode) const;
    ZLiteSkinInfo getDefaultSkinInfo() const;
    QList<ZCompendSkinInfo> getCompendSkinInfoList() const;
    bool isPluginSkin(const QString &name) const;
    void writePluginSkinInfoData(ZCompendSkinInfo *info) const;
    QString customThemesRootPath() const;
    QString getUserSkinConfigPath(const QString &userId) const;

    // What modules and the user lay over the skin
    bool hasSubPackage(const QString &name) const;
    bool addSubPackage(const QString &name, const QString &path);
    bool removeSubPackage(const QString &name);
    void setUserThemeData(const QString &type, const QString &className, const QString &prop, const QStringList &value);
    void emitSetArdoThemeData(const QString &type, const QString &className, const QString &prop,
                              const QStringList &value);
    void removeUserThemeData();
    void saveUserCfg();

    // Fonts and icons
    const QFont &getDefaultFont() const;
    double fontScalingFactor() const;
    void setFontScalingFactor(double factor);
    /// Marks a widget whose icons take the colour of the theme class \a name.
    void regIconThemeArea(const QObject *area, const QString &name);
    QIcon bindIconColor(const QObject *owner, const QIcon &icon);
    /// Leaves the values as they are when the application has no icon-theme manager.
    void retrieveIconThemeInfo(QString &name, bool &isDefault, bool &isOnline) const;
    void checkAppIcon(bool checkLast);
    void resetDeviceDependentResources();

    ZThemeLoader *getTheme() const;
    ZResourceLoader *getResourceLoader() const;
    ZDrovSkinCenterProxy *getSkinCenterProxy() const { return m_skinCenterProxy; }

public slots:
    void respondToAppSkinSubPackageAdd(const QString &name, const QString &path, const QString &settingsPath);

signals:
    void skinChanged();
    void setArdoThemeData(const QString &type, const QString &className, const QString &prop, const QStringList &value);
    void lightThemeRegChanged();

private:
    void restore();
    void saveSkin(const QString &userId, const QString &name, bool allProducts);
    void onFirstMainWindowFirstShown(ZDrovMainWindow *window);
    void onUserChanged();

    void onDelayStartMonitor();
    void startMonitor();
    void onLightThemeRegChanged();
    void followSystemChangeSkin();
    bool changeSkinWhenSetUp();
    bool isSystemLightTheme() const;
    bool pluginDarkSkinExists(const QString &name) const;
    /// Empty when the skin has no such variant.
    QString darkVariantOf(const QString &name) const;
    QString lightVariantOf(const QString &name) const;

    void reportAppAppearanceInfo();
    void reportCurrentSkinUse();
    void reportSkinToneSet(bool changed, bool atStartUp, bool followSystem);
    void reportSkinStatus();
    void logIconStatistics();
    void addSkinEditorLoaderShortCut();

    const std::unique_ptr<ZIC::NotifierMonitor> m_notifiers;
    const std::shared_ptr<ZDrovSkinImpl> m_impl;
    ZDrovSkinCenterProxy *m_skinCenterProxy = nullptr;
    bool m_changed = false;
};
