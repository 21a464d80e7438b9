#pragma once

#include "backup/syncstore/zsyncsettingschanges.h"

#include <QMap>
#include <QSet>
#include <QStringList>
#include <QVariant>

// The keys of one settings file held in memory, with a record of what changed since they were last written out.
class ZSyncSettingsSection
{
public:
    void setValue(const QString &key, const QVariant &value);
    void remove(const QString &key);
    void clear();
    QString stringValue(const QString &key, const QString &defaultValue = {}) const;
    bool contains(const QString &key) const { return m_values.contains(key); }
    QStringList keys() const { return m_values.keys(); }

    bool isDirty() const { return m_dirty; }
    bool isCleared() const { return m_cleared; }
    QSet<QString> changedKeys() const { return m_changedKeys; }
    QSet<QString> removedKeys() const { return m_removedKeys; }
    // Forgets what changed, as after a write.
    void markClean();
    // What changed, for a writer; the section is clean afterwards. Empty when it was clean.
    ZSyncSettingsChanges takeChanges();
    // Gives back the changes of a write that failed, unless they were changed again or cleared since.
    void restoreChanges(const ZSyncSettingsChanges &changes);

    // The text that the memory-mapped cache holds: "[General]" and a line "key=value" per key, lines ending in a line
    // feed; empty for an empty section.
    QString toCacheString() const;
    // Reads such a text, or the INI text of the other modes, into the section; the number of keys afterwards.
    int parseString(const char *text);

    static QString escapeCacheValue(const QString &value);
    static QString unescapeCacheValue(const QString &value);

private:
    QMap<QString, QVariant> m_values;
    bool m_dirty = false;
    bool m_cleared = false;
    QSet<QString> m_changedKeys;
    QSet<QString> m_removedKeys;
};
