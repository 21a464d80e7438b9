#pragma once

#include <QMap>
#include <QObject>

class ZDrovCloudFileStatus;

/// The cloud and backup state of the open documents. A key is the os::pathKey() of a document's path.
class ZDrovCloudFilesStatusMgr : public QObject
{
    Q_OBJECT

public:
    explicit ZDrovCloudFilesStatusMgr(QObject *parent = nullptr);

    void addItem(const QString &path);
    void removeItem(const QString &path);
    /// Null for a document that is not tracked.
    ZDrovCloudFileStatus *getItem(const QString &path) const;
    bool handleFileSaveEvent(const QString &path);

    QMap<QString, QString> getItemData(const QString &key) const;
    QMap<QString, QString> getBackupItemData(const QString &key) const;
    bool isCloudOrRoamingFile(const QString &key) const;
    static bool isCloudOrRoamingFile(const QMap<QString, QString> &state);
    bool isTeamFile(const QString &key) const;
    bool isBackupFile(const QString &key) const;
    bool isOfflineDocument(const QString &path) const;

signals:
    void itemDataChanged(const QString &key, const QMap<QString, QString> &state);
    void itemBackupStatusChanged(const QString &path, const QMap<QString, QString> &state);
    void itemDataDeleted(const QString &key);
};
