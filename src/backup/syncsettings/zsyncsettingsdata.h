#pragma once

#include "backup/syncsettings/isyncsettingsdata.h"

#include <QObject>
#include <QVariantMap>

class ZDrovWorkAreaSettings;

// The data layer of a synchronised settings object: the item on the head file, the base item (the remote copy of the
// last merge) and the stash (how the local data differs from that base), with the version synchronised against.
class ZSyncSettingsData : public QObject, public ISyncSettingsData, public IAsyncFlushable
{
    Q_OBJECT

public:
    explicit ZSyncSettingsData(QObject *parent = nullptr, const QVariantMap &options = {});
    ~ZSyncSettingsData() override;

    // The meta file has no use yet.
    void load(const QString &metaPath, const QString &headPath);
    void setBase(ISyncSettingsData *base);
    void setStash(ZSyncDiffInfo *stash);
    QString newVersion() const;
    QString headPath() const { return m_headPath; }

    void beginGroup(const QString &prefix) override;
    void endGroup() override;
    void setValue(const QString &key, const QString &value) override;
    QString value(const QString &key, const QString &defaultValue = {}) override;
    void remove(const QString &key) override;
    bool contains(const QString &key) override;
    QStringList childKeys() override;
    QStringList childGroups() override;
    QStringList allKeys() override;
    QStringList fullKeys() override;
    void clear() override;
    void flush() override;
    IAsyncFlushable *asyncFlushable() override;
    QString currentVersion() override { return m_version; }
    ISyncSettingsData *baseData() override { return m_base; }
    ZSyncDiffInfo *stash() override { return m_stash; }
    void copyTo(const QString &filePath) override;
    bool holdKeyCache(bool hold) override;
    void removeKeys(const QStringList &keys) override;
    bool reset() override;
    qint64 fileSize() override;

    ZSyncSettingsChanges flushData() override;
    void restoreFlushData(const ZSyncSettingsChanges &changes) override;
    QString flushFilePath() const override;
    int flushLockTimeoutMs() const override;

private:
    ZDrovWorkAreaSettings *m_head = nullptr;
    ISyncSettingsData *m_base = nullptr;
    QString m_headPath;
    QString m_version;
    QString m_group;
    ZSyncDiffInfo *m_stash = nullptr;
    QVariantMap m_options;
};
