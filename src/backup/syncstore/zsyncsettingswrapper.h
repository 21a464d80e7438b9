#pragma once

#include "backup/syncstore/zsyncsettingschanges.h"

#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <functional>

class QSettings;
class ZSyncSettingsMMapConfig;
class ZSyncSettingsSection;

// The storage backend of one settings file, in the mode that its options choose: memory-mapped ("isUseMMap"), an
// in-memory section written by a locked, atomic writer ("isAsyncFlush"), or the toolkit's own INI settings.
class ZSyncSettingsWrapper : public QObject
{
    Q_OBJECT

public:
    static constexpr int DefaultLockTimeoutMs = 2000;

    ZSyncSettingsWrapper(QObject *owner, const QString &filePath, const QVariantMap &options);
    ~ZSyncSettingsWrapper() override;

    bool isUseMMap() const;
    bool isAsyncFlush() const;

    bool init();
    void attach();
    void uninit();

    QString value(const QString &key, const QString &defaultValue = {});
    void setValue(const QString &key, const QString &value);
    void remove(const QString &key);
    bool contains(const QString &key);
    void clear();
    QStringList allKeys();
    // Writes what changed to the file; false when that failed, in which case the changes stay to be written.
    bool sync();
    QObject *settingsObject() const;
    QString filePath() const { return m_filePath; }

    // Asynchronous mode: takes the changes for the flush thread, on the main thread only; empty elsewhere, and in the
    // other modes (the memory-mapped mode writes its mapping instead).
    ZSyncSettingsChanges takeChanges();
    // Gives back the changes of a write that failed.
    void restoreChanges(const ZSyncSettingsChanges &changes);

    // Applies \a changes to the keys of the file, under its lock file, and replaces the file as a whole. Keys that
    // other processes wrote meanwhile stay; no key left gives an empty file.
    // A writer that took the lock over by force after its timeout, or the stopped holder that it took it from once
    // it goes on, may put another file in place between this writer's reading and its writing: the changes are then
    // applied again to that file.
    static bool writeToFile(const ZSyncSettingsChanges &changes, const QString &filePath, int timeoutMs);
    // What another process does between a writer's reading of the file and its writing of the changed one; nothing
    // unless a test stands in for that process.
    static void setBeforeWrite(std::function<void()> step);
    // The text of a settings file holding \a values; empty for none.
    static QByteArray fileContent(const QMap<QString, QString> &values);
    static QByteArray encodeKey(const QString &key);
    static QString escapeValue(const QString &text);

private:
    QObject *owner() const { return parent(); }

    const QVariantMap m_options;
    const QString m_filePath;
    QPointer<ZSyncSettingsMMapConfig> m_mmapConfig;
    QPointer<QSettings> m_settings;
    ZSyncSettingsSection *m_section = nullptr;
    QMutex m_mutex;
};
