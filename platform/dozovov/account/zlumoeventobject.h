#pragma once

#include "lumorecords.h"

#include <QMap>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QVector>

// The notices that the cloud-service process pushes, one signal each, emitted by the proxy's channel under the
// signal's name. Include it where a notice is connected: it brings the records.
class ZLumoEventObject : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Modules call it by name.
    Q_INVOKABLE void checkConnectServerState(bool &connected) const { connected = m_connected; }
    void setConnected(bool connected) { m_connected = connected; }

signals:
    void SocketConnected();
    void SocketDisConnected();
    void signal_notify(const QString &message);
    void signal_broadcast(const QString &message);
    // The document centre's recent records of the signed-in account have changed.
    void signalRecentRecordsChanged(const QMap<QString, QString> &notice);
    void signal_broadcastEx(const QVariant &message);
    void signal_roamingImportChange(const QString &state);
    void signal_roamingChange(const QString &state);
    void signal_notifyRecentFileListChanged();
    void signal_notifyRecentFileStateChanged(const QVector<ardo::lumo::CloudItem> &items);
    void signal_notifyNewMsgList(const QStringList &messages);
    void signal_notifyNewMsgListV2(const QStringList &messages);
    // Messages that were read or deleted elsewhere: their status (0 read, 1 deleted) and ids.
    void signal_notifyMsgStatusChanged(const ardo::lumo::CallNotifyMsgStatusChangedArg &status);
    // The same in the second message format: JSON texts, each with "chat", "mark_all" and "msg".
    void signal_notifyMsgStatusChangedV2(const QStringList &statuses);
    // The account's membership changed; "vipInfo" holds it as JSON text.
    void signal_vipInfoChanged(const QMap<QString, QString> &info);
    void signal_notifyCloudDocOpening(const QString &source);
    void signal_notifyActionsMapDefault(const QMap<QString, QString> &action);
    void signal_notifyShowWebViewPage(const NotifyShowWebPageArg &page);
    void signal_notifyLumoRpcException(const NotifyLumoRpcExceptionArg &exception);
    void signal_notifyRadarBackupAction(const QMap<QString, QString> &action);
    void signal_notifyLumoProcessRepairStatusChanged(bool repairing, const QMap<QString, QString> &info);
    void signal_forceLoginClose();
    void signal_showRoamSyncBubble();

private:
    bool m_connected = false;
};
