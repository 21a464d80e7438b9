#pragma once

#include "resourcemanagement/startupipc/zipccalldispatcher.h"
#include "resourcemanagement/startupipc/zipcserver.h"

namespace os {
class Event;
}

/// The local server through which a web page's helper passes links to the running instance. The named event
/// "ServerStart_<name>" tells the helper that it is up.
class ZStartupIpcSvr : public ZIpcServer, public ZIPCCallDispatcher
{
    Q_OBJECT

public:
    static ZStartupIpcSvr *instance();

    /// True when the server listens under \a name and holds the event that announces it; otherwise it does not listen.
    bool startServer(const QString &name);
    void stopServer();
    void closeStartEvent();

    void registerCalls() override;

signals:
    /// Emitted on one of the server's threads.
    void notifyCustomProtocol(const QString &link);

private:
    ZStartupIpcSvr();
    ~ZStartupIpcSvr() override;

    static qint32 handleNotifyCustomProtocol(QStringList &arguments, Result &result);
    bool createStartEvent();

    std::unique_ptr<os::Event> m_startEvent;
    QString m_name;
};
