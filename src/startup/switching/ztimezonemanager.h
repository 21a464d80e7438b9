#pragma once

#include <QMap>
#include <QObject>

namespace ardo::lumo {
class LumoIpcResult;
}

namespace ztimezone {

/// Tells the cloud service the device's time zone for company accounts, and restarts the program when the cloud
/// module asks for it.
class ZTimeZoneManager : public QObject
{
    Q_OBJECT

public:
    explicit ZTimeZoneManager(QObject *parent = nullptr);
    ~ZTimeZoneManager() override;

    /// Reacts to a change of the system's time zone.
    void updateTimeZone();

    /// The key of the zone last stored for the user.
    static QString storeKey(const QString &userId);

private slots:
    void onSetTimeZone(bool ok, const QString &callId, const ardo::lumo::LumoIpcResult &result);
    void onCloudSvrLoginStatusChanged();
    void slot_notifyActionsMapDefault(const QMap<QString, QString> &action);

private:
    struct SentZone
    {
        QString userId;
        QString timeZone;
    };

    void refreshLoginInfo();
    bool isCompanyAccount() const;
    void asyncSendTimeZoneToServer();
    void restartArdo(bool aborted);

    QString m_timeZone;
    QString m_userId;
    QString m_companyId;
    // The zones sent and not answered yet, by call id: stored only once the service has taken them.
    QMap<QString, SentZone> m_pending;
};

} // namespace ztimezone
