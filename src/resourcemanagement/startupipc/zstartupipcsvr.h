#pragma once

#include <QObject>

/// The local server through which a web page's helper passes links to the running instance.
class ZStartupIpcSvr : public QObject
{
    Q_OBJECT

public:
    static ZStartupIpcSvr *instance();

    /// True when the server listens under \a name and holds the event that announces it.
    bool startServer(const QString &name);
    void stopServer();
    void closeStartEvent();

signals:
    void notifyCustomProtocol(const QString &link);

private:
    ZStartupIpcSvr() = default;
};
