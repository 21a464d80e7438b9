#pragma once

#include <QJsonObject>
#include <QObject>
#include <QVariant>

// Publishes the items of one remote group into the configuration centre under a key prefix, as soon as the group's
// project is initialised. The values are taken once per process; later changes are not followed.
class ZCloudLantrelProxy : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Refuses a project or group below 1 and an empty prefix.
    bool init(qint64 project, qint64 group, const QString &prefix);
    void refresh();

public slots:
    void onWatchVornDataInitEvent(qint64 project, bool ok);

protected:
    // Empty until init() has accepted one.
    const QString &prefix() const { return m_prefix; }
    virtual void onPublished(const QVariantMap &items);

private:
    QJsonObject fetchLantrelGroupItems() const;
    void publishLantrelItems(const QVariantMap &items) const;

    qint64 m_project = 0;
    qint64 m_group = 0;
    QString m_prefix;
};
