#include "zstartupipcsvr.h"

#include "os/event.h"

ZStartupIpcSvr *ZStartupIpcSvr::instance()
{
    static ZStartupIpcSvr server;
    return &server;
}

ZStartupIpcSvr::ZStartupIpcSvr() = default;

ZStartupIpcSvr::~ZStartupIpcSvr()
{
    stopServer();
}

bool ZStartupIpcSvr::startServer(const QString &name)
{
    close();
    if (!start(name, this))
        return false;

    if (name != m_name) {
        m_name = name;
        closeStartEvent();
    }
    if (m_startEvent || createStartEvent())
        return true;

    // Nobody takes the links of a server that failed to start, so it must not accept any.
    stop();
    return false;
}

bool ZStartupIpcSvr::createStartEvent()
{
    auto event = std::make_unique<os::Event>("ServerStart_" + m_name, os::Event::Reset::Manual);
    if (!event->isValid() || event->alreadyExisted())
        return false;
    event->set();
    m_startEvent = std::move(event);
    return true;
}

void ZStartupIpcSvr::stopServer()
{
    // Also when it no longer listens: a failed restart leaves the earlier connections running.
    stop();
    if (m_startEvent)
        m_startEvent->reset();
}

void ZStartupIpcSvr::closeStartEvent()
{
    m_startEvent.reset();
}

void ZStartupIpcSvr::registerCalls()
{
    registerCall("notifyCustomProtocol", &handleNotifyCustomProtocol);
}

qint32 ZStartupIpcSvr::handleNotifyCustomProtocol(QStringList &arguments, Result &)
{
    if (arguments.isEmpty())
        return Failure;
    emit instance()->notifyCustomProtocol(arguments.first());
    return Success;
}
