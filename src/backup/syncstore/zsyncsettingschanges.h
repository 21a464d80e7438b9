#pragma once

#include <QMap>
#include <QSet>
#include <QString>

// What changed in a settings file's keys since they were last written: the writer applies it to the keys on disk
// under the file's lock, so that processes sharing the file keep each other's keys.
struct ZSyncSettingsChanges
{
    // Something changed; without it there is nothing to write.
    bool dirty = false;
    // The keys were cleared first: the keys on disk are not kept.
    bool cleared = false;
    QMap<QString, QString> changed;
    QSet<QString> removed;

    bool isEmpty() const { return !dirty; }
};
