#pragma once

#include "dozovov/account/izdcsvrproxy.h"

#include <QHash>
#include <QObject>
#include <QPointer>

class ZDrovCloudSvrProxy;
class ZDrovZdcEvents;

/// The document centre, reached over the cloud service's channel: its named calls carry `zdc` records, and their
/// replies reach the receiver's named slot as (bool ok, QString call id, std::string bytes of the result in the binary
/// protocol). The application makes it only in the document-centre edition (FeatureV7Cloud).
class ZDrovZdcSvrProxy : public QObject, public IZdcSvrProxy
{
    Q_OBJECT

public:
    explicit ZDrovZdcSvrProxy(ZDrovCloudSvrProxy *cloud, QObject *parent = nullptr);
    ~ZDrovZdcSvrProxy() override;

    bool isAvailable() const override;
    bool isLogined() const override;
    QString currentUserId() const override;
    /// The document centre shares the cloud service's login, so its company is the login's.
    void getCompanyInfo(ZCompanyInfoCache *info) const override;
    /// The sender of signalRecentRecordsChanged, signalNotifyFileCreation, signalNotifyFileAction,
    /// signalNotifyFilePropertyChanged and signalLoginStatusChanged.
    QObject *eventObject() const override;
    /// \a argument is a registered `zdc` record; anything else fails as a call that the service does not serve.
    QString asyncCall(const QString &method, const QVariant &argument, QObject *receiver = nullptr,
                      const QString &slot = {}) override;

private slots:
    void onReply(bool ok, const QString &id, const QByteArray &bytes);

private:
    struct Waiting
    {
        QPointer<QObject> receiver;
        QByteArray slot;
    };

    QPointer<ZDrovCloudSvrProxy> m_cloud;
    ZDrovZdcEvents *m_events = nullptr;
    QHash<QString, Waiting> m_waiting;
};
