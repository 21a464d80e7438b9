#pragma once

#include "backup/syncsettings/isyncsettingscontroller.h"
#include "backup/syncsettings/zsyncdiffinfo.h"

#include <QList>
#include <QObject>
#include <QVariantMap>

class ZSyncMergeCommitHelper;
class ZSyncRemoteSettingsService;
class ZSyncResloveSpace;
class ZSyncSettingsData;

// The settings of one application for one user: held in a head file, written on commit, and synchronised with the
// remote side by pull and push, with a three-way merge whose conflicts wait for a handler.
class ZSyncSettings : public QObject, public ISyncSettingsController
{
    Q_OBJECT

public:
    ZSyncSettings(QObject *parent, const QVariantMap &options);
    ~ZSyncSettings() override;

    // The user's folder below the office home: "default" for an empty id; empty when the id is not one plain path
    // component.
    static QString rootFolder(const QString &userId);

    void load(const QString &appId, const QString &userId);
    void reset(const QString &userId, const QString &appId);
    void setService(ZSyncRemoteSettingsService *service, const QVariantMap &options);
    void setUserId(const QString &userId) { m_userId = userId; }
    void setAppId(const QString &appId) { m_appId = appId; }
    QString getSettingAppId() const { return m_appId; }

    int pull() override;
    int push() override;
    int reslove(IZSyncConflictHandle *handler) override;
    ZSyncStatusTags getStatus() override { return m_status; }
    void commit() override;
    QString getBaseVersion() override;
    QString getCurrentVersion() override;
    ISyncSettingsData *getSettingsData() override;
    void addNotify(const Callback &callback) override { m_notifies.append(callback); }
    bool notify(int first, int second) override;

signals:
    void pullFinished(int status);
    void pushFinished(int status);

public slots:
    // Takes the pulled data item.
    void onPullFinished(int status, void *data);
    void onPushFinished(int status);
    void onMetaFileChanged();
    void onAboutSettingsFlush();
    void onAfterSettingsFlush();

private:
    void checkStash();
    void commit(bool immediate);
    void rebase();
    void loadPaths();
    QString root() const { return rootFolder(m_userId); }

    QString m_userId;
    QString m_appId;
    ZSyncSettingsData *m_settingsData;
    ZSyncCommitInfo m_commitInfo;
    ZSyncMergeCommitHelper *m_mergeCommitHelper = nullptr;
    ZSyncResloveSpace *m_resolveSpace = nullptr;
    ZSyncRemoteSettingsService *m_service = nullptr;
    ZSyncStatusTags m_status;
    bool m_pushAfterPull = false;
    QVariantMap m_options;
    QList<Callback> m_notifies;
};
