#pragma once

#include <QObject>
#include <QStringList>
#include <QVariant>

/// The way to the user's recent files, favourites and roaming records.
class ZDrovRecentFileProxy : public QObject
{
    Q_OBJECT

public:
    explicit ZDrovRecentFileProxy(QObject *parent = nullptr);

    QStringList getRecentLocalFiles();
    void addRecentRecord(const QVariantMap &record);
    /// False when no stored record matches.
    bool updateRecentRecord(const QVariantMap &record);
    void removeRecentRecord(const QString &key);

signals:
    void sigRecentFileListChanged();
};
