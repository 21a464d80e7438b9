#pragma once

#include <QPointer>

#include <functional>

class ZDrovCloudSvrProxy;

bool isCloudServerConnected();
// Whether the cloud service reports a login together with its session key.
bool isLoginCacheReady();

// Runs onReady once both of the above hold, or onGiveUp when they do not within the time-out. Exactly one of them runs,
// from the event loop, unless the context is destroyed first. After a wait, onReady is delayed by afterReadyDelayMs.
void runWhenCloudLoginReady(QObject *context, const std::function<void()> &onReady,
                            const std::function<void()> &onGiveUp, int timeoutMs = 8000, int afterReadyDelayMs = 1000);

// Holds back the cloud-service proxy's workspace-status requests while it lives.
class ZWorkspaceStatusRequestBlocker
{
public:
    ZWorkspaceStatusRequestBlocker();
    ~ZWorkspaceStatusRequestBlocker();
    Q_DISABLE_COPY_MOVE(ZWorkspaceStatusRequestBlocker)

private:
    QPointer<ZDrovCloudSvrProxy> m_proxy;
};
