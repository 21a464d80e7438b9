#pragma once

#include "zdrovexport.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QVariantMap>

class ISyncSettingsController;
class ZSyncRemoteSettingsService;
class ZSyncSettings;

// The entry point of the per-user settings store for the suite's modules: one settings object per user and
// application id, made and loaded on first request, and the list of those whose write is still waiting.
class ZDROV_EXPORT ZSyncSettingsManager : public QObject
{
    Q_OBJECT

public:
    // The user id, "default" for an empty one, and the application id.
    using SettingsKey = QPair<QString, QString>;

    // Made on first use, with the application object as parent.
    static ZSyncSettingsManager *instance();

    explicit ZSyncSettingsManager(QObject *parent = nullptr);
    ~ZSyncSettingsManager() override;

    static SettingsKey getSettingsKey(const QString &userId, const QString &appId);
    // Null when the user id cannot name a folder. A later request for the same pair gets the same object, whatever
    // its options.
    ISyncSettingsController *getUserSettings(const QString &userId, const QString &appId,
                                             const QVariantMap &options = {});
    ISyncSettingsController *getCurUserSettings(const QString &appId);
    // The head file of the pair; empty when the user id cannot name a folder.
    static QString getDefaultSyncCfgFilePath(const QString &userId, const QString &appId);
    // Deletes the pair's settings object and its head file; false when there is none.
    bool removeUserSettings(const QString &userId, const QString &appId);

    void addPendingSettings(ZSyncSettings *settings);
    bool removePendingSettings(ZSyncSettings *settings);
    QList<QPointer<ZSyncSettings>> getPendingSettings() const;

    ZSyncRemoteSettingsService *service() const { return m_service; }
    // Settings are pulled only when a module asks, so there is no automatic pull to set up.
    void setAutoPull(const QString &appId);

signals:
    void userChanged();

public slots:
    void onUserChanged();

private:
    QString getCurrentUserId() const;
    // Every user starts from an empty store: there is no default configuration to copy.
    void copyDefaultCfg() {}

    QHash<SettingsKey, ZSyncSettings *> m_settings;
    ZSyncRemoteSettingsService *m_service = nullptr;
    QList<QPointer<ZSyncSettings>> m_pending;
};
