#pragma once

#include <QObject>

#include <functional>

class ZDrovTab;

/// Keeps, per user, a snapshot of each locked tab, from which the tab comes back at the next start.
class ZDrovTabSnapshotManager : public QObject
{
    Q_OBJECT

public:
    /// Null while locked tabs are not restored.
    static ZDrovTabSnapshotManager *instance();
    static QString snapshotIdOf(const ZDrovTab *tab);

    /// Whether the stored snapshots have been read.
    bool isReady() const;

    void addSnapshot(ZDrovTab *tab);
    void updateSnapshot(ZDrovTab *tab);
    void removeSnapshot(ZDrovTab *tab);

    /// The id is empty while nobody is logged in.
    void selectSnapshots(const QString &userId);
    void sortSelectedSnapshots(const std::function<bool(const QString &firstId, const QString &secondId)> &goesBefore);
};
