#include "zipcserver.h"

#include "os/descriptor.h"
#include "os/localsocket.h"
#include "os/paths.h"
#include "resourcemanagement/startupipc/zipccalldispatcher.h"
#include "resourcemanagement/startupipc/zipcthread.h"

#include <QThreadPool>

#include <atomic>

namespace {

constexpr int ProbeTimeoutMs = 1000;
constexpr int MaxThreads = 16;

std::atomic<bool> stopped{false};

} // namespace

ZIpcServer::ZIpcServer(QObject *parent)
    : QLocalServer(parent)
{
}

ZIpcServer::~ZIpcServer() = default;

bool ZIpcServer::start(const QString &name, ZIPCCallDispatcher *dispatcher)
{
    if (os::LocalSocket::connect(name, ProbeTimeoutMs).isOpen())
        return false;
    const QString path = os::socketPath(name);
    removeServer(path);

    if (!m_pool) {
        m_pool = std::make_unique<QThreadPool>();
        m_pool->setMaxThreadCount(MaxThreads);
    }
    stopped = false;
    m_dispatcher = dispatcher;
    if (m_dispatcher)
        m_dispatcher->registerCalls();

    setSocketOptions(UserAccessOption);
    return listen(path);
}

void ZIpcServer::stop()
{
    close();
    if (!m_pool)
        return;
    stopped = true;
    m_pool->waitForDone();
}

bool ZIpcServer::isStopped()
{
    return stopped;
}

void ZIpcServer::incomingConnection(quintptr socketDescriptor)
{
    if (stopped)
        os::Descriptor(int(socketDescriptor)).reset();
    else
        m_pool->start(new ZIpcThread(socketDescriptor, m_dispatcher));
}
