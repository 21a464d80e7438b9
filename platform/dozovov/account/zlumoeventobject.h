#pragma once

#include <QMap>
#include <QObject>
#include <QVariant>

// The notices that the cloud-service process pushes. Its channel emits them.
class ZLumoEventObject : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Modules call it by name.
    Q_INVOKABLE void checkConnectServerState(bool &connected) const { connected = m_connected; }
    void setConnected(bool connected) { m_connected = connected; }

signals:
    void signal_broadcast(const QString &message);
    void signal_notify(const QString &message);
    void signal_notifyActionsMapDefault(const QMap<QString, QString> &action);
    void signal_notifyCloudDocOpening(const QString &source);
    void signal_notifyLumoProcessRepairStatusChanged(bool repairing, const QMap<QString, QString> &info);
    void signal_forceLoginClose();
    void signal_showRoamSyncBubble();
    void signal_roamingChange(const QString &state);
    void signal_roamingImportChange(const QString &state);

private:
    bool m_connected = false;
};
