#pragma once

#include <QJsonObject>
#include <QObject>
#include <QVariant>

// Publishes the items of one remote group into the configuration centre under a key prefix, as soon as the group's
// project is initialised.
class ZCloudLantrelProxy : public QObject
{
    Q_OBJECT

public:
    explicit ZCloudLantrelProxy(QObject *parent = nullptr);

    // Refuses a project or group below 1 and an empty prefix.
    bool init(qint64 project, qint64 group, const QString &prefix);
    void refresh();

public slots:
    void onAppQuit();
    void onWatchVornDataInitEvent(qint64 project, bool ok);
    // Publishes the group's current items again; what a reader has already been answered stays as it was.
    void onWatchVornDataUpdateEvent(qint64 project, qint64 group);

protected:
    // Empty until init() has accepted one.
    const QString &prefix() const { return m_prefix; }
    virtual void onPublished(const QVariantMap &items);

private:
    // False when the service has no data for the group.
    bool fetchLantrelGroupItems(qint64 group, QJsonObject &items) const;
    void publishLantrelItems(const QVariantMap &items) const;

    qint64 m_project = 0;
    qint64 m_group = 0;
    QString m_prefix;
    // The values of a group are taken once per process, when its project is initialised; later changes of the
    // group reach the next run. Setting this follows them in this run as well.
    bool m_watchChanges = false;
};
