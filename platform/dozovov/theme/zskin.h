#pragma once

#include "zliteskin.h"

#include <QIcon>

namespace os {
class RegistryWatcher;
}

/// The skin engine: remembers each user's skin, history and own settings, and puts the skin on at start-up.
/// The empty user id stands for whoever is not logged in.
class ZSkin : public ZLiteSkin
{
    Q_OBJECT

public:
    using ZLiteSkin::ZLiteSkin;

    /// Applies the stored skin of the last user, or else the fall-back skin, and installs the skins' style.
    /// `program` names the caller in the log.
    void setupXml(const QString &program);
    /// Forgets the sub-packages. Unless the program is `closing`, the skin is then applied without them.
    void resetXml(bool closing);
    /// The default skin; its dark variant when that matches the system and the system is followed.
    QString fallbackSkinName() const;
    /// The switch "ForceDefaultSkin": a deployment has the program start in the default skin.
    bool isForcedUsingDefaultSkin() const;

    QString getUserId() const { return m_userId; }
    void switchUserId(const QString &userId);
    /// The user whose skin is restored at start-up.
    virtual QString getLastSkinUsingUserId() const;

    /// An empty name removes the stored skin.
    void setUserUsingSkin(const QString &userId, const QString &name, const QStringList &products);
    QString getLastUsingSkin(const QString &userId, const QString &product) const;
    /// The restored skin was missing from the configuration centre, and its copy in the registry was used.
    bool isLastSkinNameFromReg() const { return m_lastSkinNameFromReg; }

    /// While this is on, a skin that another process stores for the current user is applied here too.
    void addGlobalSkinChangeSupport();
    void removeGlobalSkinChangeSupport();

    /// The latest first.
    QStringList getCurrentUserSkinHistory() const;
    void addCurrentUserSkinHistory(const QString &name);
    void removeCurrentUserSkinHistory(const QString &name);
    void clearCurrentUserSkinHistory();

    void saveUserCfg();
    void removeUserCfg();

    QString customThemesRootPath() const { return officeInfo().customThemesRoot; }
    QString customThemesPath() const override;
    /// The folder of the current skin.
    QString getSkinConfigPath() const;
    /// A name that is safe in a path, whatever the id holds.
    static QString getUserFolderName(const QString &userId);

    /// Plain icons of the object and its descendants take the "icon" colour of the theme class `name`.
    void regIconThemeArea(const QObject *object, const QString &name);
    QString findObjectIconThemeName(const QObject *object) const;
    /// The icon in the colour of the object's area; unchanged outside one.
    QIcon bindIconColor(const QObject *object, const QIcon &icon) const;
    /// The colour of the object's plain icons, as "#rrggbb".
    QString iconColorName(const QObject *object) const;

protected:
    /// Turns the stored name into the one to apply.
    virtual void adjustSkinName(const QString &requested, QString &result) const;
    virtual void onAfterSwitchUserId(const QString &userId);

private:
    void followStoredSkin();

    QString m_userId;
    /// The current user's stored skin, as this process last saw or wrote it.
    QString m_knownStoredSkin;
    bool m_lastSkinNameFromReg = false;
    os::RegistryWatcher *m_storeWatcher = nullptr;
};
