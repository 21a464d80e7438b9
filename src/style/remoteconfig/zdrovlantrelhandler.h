#pragma once

#include <QObject>
#include <QTimer>
#include <QVariantMap>

/// Follows the remote configuration of several features and caches it for the next start.
class ZDrovLantrelHandler : public QObject
{
    Q_OBJECT

public:
    explicit ZDrovLantrelHandler(QObject *parent = nullptr);

    /// What the service last sent for the module in this run.
    QVariantMap cachedConfig(qint64 moduleId) const { return m_cache.value(moduleId); }
    /// The module number of a configuration; 0 for an unknown name.
    static int lantrelProjectIdByName(const QString &name);
    /// A value of the cache that outlasts the run.
    static QVariant localConfigValue(const QString &name, const QString &key, const QVariant &defaultValue);

signals:
    void sigLantrelConfigUpdateNotify(qint64 moduleId, const QVariantMap &config);

private:
    void onThreadTimingAddLantrel();
    void onWatchVornNotify(qint64 projectId, qint64 moduleId);
    void onWatchVornTimeout();

    static QVariantMap readModuleConfig(qint64 moduleId);
    static void updateLocalLantrelConfigCache(qint64 moduleId, const QVariantMap &config);
    static QString localCacheKey(qint64 moduleId);

    QMap<qint64, QVariantMap> m_cache;
    /// The watched modules that have not been heard from.
    QList<qint64> m_pending;
    QTimer m_timer;
};
