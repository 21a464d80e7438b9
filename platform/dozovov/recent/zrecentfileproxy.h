#pragma once

#include "recordinfo.h"

#include <QObject>

/// The notices about recent files. The service has one such object, and the application's proxy repeats them.
class ZRecentFileProxy : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    /// Emits from now on whatever \a source emits.
    void relaySignalsOf(const ZRecentFileProxy *source);

signals:
    void sigInitFinished();
    void sigRecentFileListChanged();
    void sigRecentFoldersListChanged();
    void sigRecentRecordsAdded(const RecordInfoList &records);
    void sigRecentRecordsRemoved(const RecordInfoList &records);
    void sigRecentRecordsInfoChanged(const RecordInfoList &records);
    void sigLocalRecords(const QString &appName, const RecordInfoList &records);

    // Of records that roam with an account
    void sigRecentFileRecordsAdded(const RecordInfoList &records, const QString &request, bool first, bool more);
    void sigRecentFileRecordsProcessed(bool ok, const QString &request, bool first, bool more);
    void sigRoamingMergeRecordsAdded(const RecordInfoList &records);
    void sigRecentRecordsRoamingInfoChanged(const RecordInfoList &records);
    void sigRecentForceSyncFinished(int result, int count);
    void sigLocalFavoriteItemsAdded(const RecordInfoList &records);
    void sigFavoriteItemsLimit();
};
