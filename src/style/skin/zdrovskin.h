#pragma once

#include <QFont>
#include <QIcon>
#include <QObject>

class IZResourceLoader;
class ZDrovSkinCenterProxy;

/// The shell's skin: restores it at start, switches and stores it, and follows the system's light or dark theme.
class ZDrovSkin : public QObject
{
    Q_OBJECT

public:
    enum class DefaultSkinMode { Light = 0, Dark = 1 };

    explicit ZDrovSkin(QObject *parent = nullptr);

    QString getSkinName() const;
    QString getDefaultSkinNameByMode(DefaultSkinMode mode) const;
    QFont getDefaultFont() const;
    bool isDarkSkin() const;
    bool isDefaultSkin() const;
    bool is2019govSkin() const;

    void switchSkin(const QString &name, bool save, bool allProducts, bool force);
    void saveSkin(const QString &name, bool allProducts);
    bool isChanged() const;
    void informChanged();
    /// Called by the application when it closes.
    void reset(bool closing);
    void resetDeviceDependentResources();

    bool isSupportFollowSystem() const;
    bool isFollowSystemTheme() const;
    /// Switches to the variant of the current skin that matches the system.
    void followSystemThem();

    /// Marks a widget whose icons follow the icon theme \a name.
    void regIconThemeArea(const QObject *area, const QString &name);
    QIcon bindIconColor(const QObject *owner, const QIcon &icon);
    void checkAppIcon(bool force);

    IZResourceLoader *getResourceLoader() const;
    ZDrovSkinCenterProxy *getSkinCenterProxy() const;

public slots:
    void respondToAppSkinSubPackageAdd(const QString &name, const QString &path, const QString &settingsPath);

signals:
    void skinChanged();
    void setArdoThemeData(const QString &, const QString &, const QString &, const QStringList &);
    void lightThemeRegChanged();
};
