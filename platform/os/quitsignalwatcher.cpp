#include "quitsignalwatcher.h"

#include "os/event.h"
#include "os/waitnotifier.h"

#include <csignal>

namespace os {
namespace {

// Never destroyed: a handler may still be running on another thread when the watcher goes.
const std::shared_ptr<Event> &quitEvent()
{
    static const auto *const event = new std::shared_ptr<Event>(std::make_shared<Event>());
    return *event;
}

void onQuitSignal(int)
{
    const int interruptedError = errno;
    quitEvent()->set();
    errno = interruptedError;
}

void setHandler(void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signal, &action, nullptr);
}

} // namespace

QuitSignalWatcher::QuitSignalWatcher(QObject *parent)
    : QObject(parent)
{
    connect(new WaitNotifier(quitEvent(), this), &WaitNotifier::activated, this, &QuitSignalWatcher::quitRequested);
    setHandler(onQuitSignal);
}

QuitSignalWatcher::~QuitSignalWatcher()
{
    setHandler(SIG_DFL);
}

void QuitSignalWatcher::holdSignals()
{
    // Made here, since a handler may not make it.
    quitEvent();
    setHandler(onQuitSignal);
}

} // namespace os
