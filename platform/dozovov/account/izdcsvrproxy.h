#pragma once

#include <QStringList>
#include <QVariant>

struct ZCompanyInfoCache;

// The certificate pins that a deployment hands out for its servers.
struct ZSslConfig
{
    bool enabled = false;
    QString pin;
    QString backupPin;
};

// The proxy of the document centre, which serves recent files and, in the V7 cloud mode, the login. A module
// provides it.
class IZdcSvrProxy
{
public:
    virtual ~IZdcSvrProxy() = default;

    // False while the service behind the proxy cannot be used.
    virtual bool isAvailable() const { return true; }
    virtual ZSslConfig sslConfig() const { return {}; }
    virtual bool isLogined() const = 0;
    // The user id of the signed-in user; empty when nobody is.
    virtual QString currentUserId() const { return {}; }
    // The company of the signed-in user as the service knows it; \a info is left as it is while it knows none.
    virtual void getCompanyInfo(ZCompanyInfoCache *info) const { Q_UNUSED(info) }
    // The sender of the service's notices, which are connected by name. May be null.
    virtual QObject *eventObject() const = 0;
    // Sends a named call and returns its id. With a receiver, the reply reaches its named slot on the main thread.
    virtual QString asyncCall(const QString &method, const QVariant &argument, QObject *receiver = nullptr,
                              const QString &slot = {}) = 0;
    // The arguments that the service is to start the program with when it restarts it; a service that restarts
    // nothing ignores them.
    virtual void setRestartArguments(const QStringList &arguments) { Q_UNUSED(arguments) }
};
