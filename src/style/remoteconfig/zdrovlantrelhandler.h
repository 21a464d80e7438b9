#pragma once

#include <QObject>
#include <QVariant>

/// Follows the remote configuration of several features and caches it for the next start.
class ZDrovLantrelHandler : public QObject
{
    Q_OBJECT

public:
    explicit ZDrovLantrelHandler(QObject *parent = nullptr);

    QVariantMap cachedConfig(qint64 moduleId) const;
    /// The module number of a configuration; 0 for an unknown name.
    static int lantrelProjectIdByName(const QString &name);
    static QVariant localConfigValue(const QString &name, const QString &key, const QVariant &defaultValue);

signals:
    void sigLantrelConfigUpdateNotify(qint64 moduleId, const QVariantMap &config);
};
