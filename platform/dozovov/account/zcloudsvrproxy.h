#pragma once

#include "izcloudchannel.h"
#include "zlumoeventobject.h"
#include "zlumoipclogincache.h"

#include <QMutex>

#include <memory>

class IZNewCloudDocSwitch;
class IZSecurityControlMgr;

// The shell's side of the cloud-service process: the channel to it, its notices and the login that it last
// reported. Until a channel is attached no service is running and nobody is logged in. The login may be read from
// any thread; the rest is for the main thread.
class ZCloudSvrProxy : public QObject
{
    Q_OBJECT

public:
    explicit ZCloudSvrProxy(QObject *parent = nullptr);

    bool checkLumoRunning() const { return m_channel != nullptr; }
    ZLumoEventObject *lumoEventObject() const { return m_events; }

    // Each returns the id of the call. Without a service the call is dropped, the id is empty and no reply comes.
    QString asyncCall(const QString &method, const QStringList &arguments = {}, QObject *receiver = nullptr,
                      const QString &slot = {});
    QString asynCallEx(const QString &method, const QVariant &record, QObject *receiver = nullptr,
                       const QString &slot = {});

    bool isLogined() const { return loginInfo().isLogined; }
    bool isVistorMode() const { return loginInfo().isVistorMode; }
    virtual void getUserLoginInfo(ZLumoIpcLoginCache *info) const { *info = loginInfo(); }
    // The login as texts by field name, without its secrets; empty when nobody is logged in.
    QMap<QString, QString> getLoginInfoIpcRes() const;
    QVariant queryLoginInfo(const QString &key) const;

    // Offered by the cloud module; null without it.
    virtual IZNewCloudDocSwitch *getNewCloudDocSwitch() const { return nullptr; }
    virtual IZSecurityControlMgr *getSecurityControlMgr() const { return nullptr; }

    // For whoever keeps the connection. A null channel means that the service has gone.
    void setChannel(std::unique_ptr<IZCloudChannel> channel);
    void setLoginInfo(const ZLumoIpcLoginCache &info);

signals:
    void lumoInited();
    void loginStatusChanged();

private:
    ZLumoIpcLoginCache loginInfo() const;

    ZLumoEventObject *const m_events;
    std::unique_ptr<IZCloudChannel> m_channel;
    mutable QMutex m_loginMutex;
    ZLumoIpcLoginCache m_login;
};
