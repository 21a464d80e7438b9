/*
 * Accepts local connections and hands each to a pool thread. start() prepares the pool, the flag
 * and the calls before it listens, as a connection may need them at once. stop() closes the
 * listener, raises the flag that connection threads poll, and waits for them. That flag is shared
 * by all servers in the process.
 */
#include "zipcserver.h"

#include "dozovov/ipc/zlocallistenernotifier.h"
#include "os/descriptor.h"
#include "os/localsocket.h"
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
    : QObject(parent)
{
}

ZIpcServer::~ZIpcServer()
{
    close();
}

bool ZIpcServer::start(const QString &name, ZIPCCallDispatcher *dispatcher)
{
    // An answer to this probe means that a live server has the name.
    if (os::LocalSocket::connect(name, ProbeTimeoutMs).isOpen())
        return false;

    if (!m_pool) {
        m_pool = std::make_unique<QThreadPool>();
        m_pool->setMaxThreadCount(MaxThreads);
    }
    stopped = false;
    m_dispatcher = dispatcher;
    if (m_dispatcher)
        m_dispatcher->registerCalls();

    // A socket that a dead server left under the name is replaced.
    auto listener = std::make_unique<os::LocalListener>(name);
    if (!listener->isListening())
        return false;
    m_listener = std::move(listener);
    m_notifier = std::make_unique<ZLocalListenerNotifier>(
        *m_listener, [this](os::LocalSocket socket) { incomingConnection(quintptr(socket.release().release())); });
    return true;
}

void ZIpcServer::stop()
{
    close();
    if (!m_pool)
        return;
    // Raised before the wait; otherwise an idle connection could hold it up until its own time
    // limit.
    stopped = true;
    m_pool->waitForDone();
}

void ZIpcServer::close()
{
    // The notifier was built on the listener, so it goes first.
    m_notifier.reset();
    m_listener.reset();
}

bool ZIpcServer::isListening() const
{
    return m_listener != nullptr;
}

QString ZIpcServer::fullServerName() const
{
    return m_listener ? m_listener->path() : QString();
}

bool ZIpcServer::isStopped()
{
    return stopped;
}

void ZIpcServer::incomingConnection(quintptr socketDescriptor)
{
    // The descriptor is owned here, so a refused connection must be closed.
    if (stopped)
        os::Descriptor(int(socketDescriptor)).reset();
    else
        m_pool->start(new ZIpcThread(socketDescriptor, m_dispatcher));
}
