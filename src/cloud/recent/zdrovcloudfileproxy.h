#pragma once

// Included by sources only: the notices' records come with it.
#include "cloud/service/zdrovzdcevents.h"
#include "dozovov/recent/recordinfo.h"

#include <QMutex>
#include <QObject>
#include <QVariantMap>

#include <string>

/// The recent records of the document centre, as last fetched and as its notices have changed them since. The cache
/// sends new and removed records back to the service and is never stored.
class ZDrovCloudFileProxy : public QObject
{
    Q_OBJECT

public:
    static ZDrovCloudFileProxy *instance();

    /// Connects the service's notices and asks for the list; does so once.
    void init();
    /// False without the service.
    bool getRecentRecordList();
    /// Newest first.
    RecordInfoList recentRecords() const;
    RecordInfoList localRecords() const;
    /// Sends a local file's record; a cloud file's is left to the service.
    void addRecentRecord(const QVariantMap &record);
    /// Drops the record here and asks the service to drop it locally and remotely.
    void removeRecentRecord(const QString &key);
    bool removeLocalRecord(const QString &key);
    bool removeRemoteRecord(const QString &key);

signals:
    /// The list has been replaced or changed.
    void recordsChanged();

private slots:
    void onGetRecentRecordListFinished(bool ok, const QString &text, const std::string &bytes);
    void onRecentRecordsChanged(const QString &userId, const QMap<QString, QString> &notice);
    void onLoginStatusChanged();
    void onNotifyFileAction(const NotifyDocFileActionArg &notice);
    void onNotifyFileCreation(const NotifyDocFileCreationArg &notice);
    void onNotifyFilePropertyChanged(const NotifyDocFilePropertyArg &notice);

private:
    /// A record with the keys that match it: the file id and the folder, which RecordInfo does not carry.
    struct Entry
    {
        RecordInfo info;
        QString fileId;
        QString folderPath;
    };
    using Entries = QList<Entry>;

    ZDrovCloudFileProxy() = default;

    void removeCachedRecord(const QString &key);
    static Entry toRecordInfo(const zdc::RecentFileItem &item);
    static QString appNameForSuffix(const QString &suffix);
    /// False when the bytes do not hold a whole result.
    static bool decodeRecordListResult(const std::string &bytes, zdc::GetRecentRecordListResult &result);

    mutable Entries m_records;
    bool m_initialised = false;
    mutable QMutex m_listMutex;
};
