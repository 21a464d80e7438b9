#pragma once

#include <QObject>
#include <QStringList>

/// Measures and clears the caches that the options centre offers to clean: the PDF component's page tiles of other
/// processes and the old backups, here; the sandbox's cloud caches through the cloud service, which answers later.
class ZDrovCacheManager : public QObject
{
    Q_OBJECT

public:
    static ZDrovCacheManager *instance();

    qint64 tileCacheSize() const;
    void clearTileCache();
    /// Empty without the cloud service; otherwise the answer's id.
    QString requestSandboxCloudCacheSize();
    QString requestClearSandboxCloudCache();
    /// Posts the sizes of the template store's caches.
    void reportCacheToBeCleaned();

    static QString formatCacheSize(qint64 bytes);
    /// The tile folder of every process but this one.
    static QStringList otherProcessTileDirs();
    static qint64 folderSize(const QString &path);

signals:
    void sigGetCloudCacheSizeResult(const QString &requestId, const QString &result);
    void sigClearCloudCacheResult(const QString &requestId, const QString &result);

private:
    ZDrovCacheManager();
};
