#include "zjsapieventregistry.h"

#include "zjspagefunction.h"

#include <algorithm>

namespace {

// Two values name the same listener when they are the same page function.
bool sameFunction(const ZJSVariant &left, const ZJSVariant &right)
{
    const auto a = left.query<ZJSPageFunction>();
    const auto b = right.query<ZJSPageFunction>();
    return a && b && a->browserId() == b->browserId() && a->handle() == b->handle();
}

} // namespace

ZScriptResult ZJSApiEventRegistry::addListener(const QString &event, qint32 browserId, const ZJSVariant &callback,
                                               ZJSVariant &error)
{
    const auto function = callback.query<ZJSPageFunction>();
    if (event.isEmpty() || !function || function->browserId() != browserId) {
        error.assign(QVariant(QStringLiteral("the listener is no function of the page")));
        return ZScriptResult::TypeMismatch;
    }
    std::vector<Listener> &listeners = m_listeners[event];
    const bool known = std::any_of(listeners.cbegin(), listeners.cend(),
                                   [&](const Listener &listener) { return sameFunction(listener.callback, callback); });
    if (!known)
        listeners.push_back({browserId, callback});
    return ZScriptResult::Ok;
}

ZScriptResult ZJSApiEventRegistry::removeListener(const QString &event, qint32 browserId, const ZJSVariant &callback,
                                                  ZJSVariant &)
{
    auto found = m_listeners.find(event);
    if (found == m_listeners.end())
        return ZScriptResult::Ok;
    const bool all = !callback.query<ZJSPageFunction>();
    found->erase(std::remove_if(found->begin(), found->end(),
                                [&](const Listener &listener) {
                                    return listener.browserId == browserId
                                           && (all || sameFunction(listener.callback, callback));
                                }),
                 found->end());
    if (found->empty())
        m_listeners.erase(found);
    return ZScriptResult::Ok;
}

ZScriptResult ZJSApiEventRegistry::dispatchEvent(const QString &event, const JSContextEnv &target,
                                                 const std::vector<ZJSVariant> &arguments)
{
    // A listener may add or remove listeners; the copy keeps the walk safe.
    const std::vector<Listener> listeners = m_listeners.value(event);
    IZJSFunctionInvoker *invoker = dozovov::GetZALJSCore()->functionInvoker();
    for (const Listener &listener : listeners) {
        if (!target.isEmpty() && listener.browserId != target.browserId)
            continue;
        JSContextEnv context;
        context.browserId = listener.browserId;
        invoker->invokeFunction(context, listener.callback, arguments, 1, 0, 0);
    }
    return ZScriptResult::Ok;
}

QJsonObject ZJSApiEventRegistry::allEventInfo() const
{
    QJsonObject info;
    for (auto listeners = m_listeners.cbegin(); listeners != m_listeners.cend(); ++listeners)
        info.insert(listeners.key(), int(listeners->size()));
    return info;
}

void ZJSApiEventRegistry::removeBrowser(qint32 browserId)
{
    for (auto listeners = m_listeners.begin(); listeners != m_listeners.end();) {
        listeners->erase(std::remove_if(listeners->begin(), listeners->end(),
                                        [&](const Listener &listener) { return listener.browserId == browserId; }),
                         listeners->end());
        listeners = listeners->empty() ? m_listeners.erase(listeners) : std::next(listeners);
    }
}
