#pragma once

#include "backup/syncsettings/isyncvirtualdestruct.h"
#include "backup/syncstore/zsyncsettingschanges.h"

#include <QStringList>

struct ZSyncDiffInfo;

// Lets the flush thread write a data item without touching its keys.
class ZDROV_EXPORT IAsyncFlushable : public ISyncVirtualDestruct
{
public:
    // Takes the changes to write, on the main thread; empty when nothing is to be written. Preparing them may give
    // the item a new version.
    virtual ZSyncSettingsChanges flushData() = 0;
    // Gives back the changes of a write that failed, so that the next write carries them again.
    virtual void restoreFlushData(const ZSyncSettingsChanges &changes) = 0;
    virtual QString flushFilePath() const = 0;
    // How long the writer may wait for the file's lock.
    virtual int flushLockTimeoutMs() const = 0;
};

// A flat set of string keys with string values, addressed relative to a current group; groups and keys are joined
// with '|'. A data item may have a version, a base item and a stash of how it differs from that base.
class ZDROV_EXPORT ISyncSettingsData : public ISyncVirtualDestruct
{
public:
    virtual void beginGroup(const QString &prefix) = 0;
    virtual void endGroup() = 0;
    virtual void setValue(const QString &key, const QString &value) = 0;
    virtual QString value(const QString &key, const QString &defaultValue = {}) = 0;
    // Removes the key and the keys below it.
    virtual void remove(const QString &key) = 0;
    virtual bool contains(const QString &key) = 0;
    virtual QStringList childKeys() = 0;
    virtual QStringList childGroups() = 0;
    // Every key below the current group, relative to it.
    virtual QStringList allKeys() = 0;
    // Every full key, whatever the current group.
    virtual QStringList fullKeys() = 0;
    virtual void clear() = 0;
    // Writes the item to its file.
    virtual void flush() = 0;
    // The interface the flush thread writes through, or null when the item is written on the main thread.
    virtual IAsyncFlushable *asyncFlushable() { return nullptr; }
    virtual QString currentVersion() = 0;
    virtual ISyncSettingsData *baseData() = 0;
    virtual ZSyncDiffInfo *stash() = 0;
    // Copies the item's file to another file; an existing target is kept.
    virtual void copyTo(const QString &filePath) = 0;
    // While held, the item reuses its list of keys; returns true.
    virtual bool holdKeyCache(bool hold) = 0;
    // Removes each listed key and the keys below it.
    virtual void removeKeys(const QStringList &keys) = 0;
    // Releases the storage and deletes the item's file; whether the file was deleted.
    virtual bool reset() = 0;
    // The size of the file when the item was loaded.
    virtual qint64 fileSize() = 0;
};

// The full key of \a key in \a group.
inline QString joinGroupKey(const QString &group, const QString &key)
{
    return group.isEmpty() ? key : group + QLatin1Char('|') + key;
}
