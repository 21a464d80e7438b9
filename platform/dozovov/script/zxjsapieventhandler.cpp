/*
 * Keeps the callbacks that pages name for events, and calls them through each page's script
 * object. Every handler has its own registry for fireEvent(); a listener added as global is also
 * entered in the shared registry, which broadcastEvent() reads. The slots take their arguments
 * from the page's call, hand them to the overloads with plain strings and write the outcome into
 * the context. Nothing here locks, so the shared registry relies on its callers staying on one
 * thread.
 */
#include "zxjsapieventhandler.h"

#include "zxwebviewasynjsobject.h"
#include "zxwebviewjscontext.h"

#include <QJsonDocument>

#include <algorithm>

namespace {

QString eventOf(const ZxWebViewJSContext &context)
{
    // An empty "event" counts as absent, and "eventName" is read in its place.
    const QString event = context.getValue("event", QString()).toString();
    return event.isEmpty() ? context.getValue("eventName", QString()).toString() : event;
}

QString callbackOf(const ZxWebViewJSContext &context)
{
    const QString callback = context.getValue("callback", QString()).toString();
    return callback.isEmpty() ? context.getValue("handler", QString()).toString() : callback;
}

// A payload given as an object or a list travels as its JSON text.
QString payloadOf(const QJsonValue &data)
{
    if (data.isObject())
        return QString::fromUtf8(QJsonDocument(data.toObject()).toJson(QJsonDocument::Compact));
    if (data.isArray())
        return QString::fromUtf8(QJsonDocument(data.toArray()).toJson(QJsonDocument::Compact));
    // Plain values travel as bare text: 5 gives "5", true gives "true", and a missing or null
    // value gives the empty text.
    return data.toVariant().toString();
}

} // namespace

ZxJSApiEventHandler::ZxJSApiEventHandler(ZxWebViewAsynJSObject *jsObject)
    : QObject(jsObject)
    , m_jsObject(jsObject)
{
}

ZxJSApiEventHandler *ZxJSApiEventHandler::global()
{
    // The registry is made at first use and not deleted, so handlers destroyed late in the
    // program's end can still reach it.
    static auto *registry = new ZxJSApiEventHandler(nullptr);
    return registry;
}

void ZxJSApiEventHandler::addEventListener(const QString &event, const QString &callback, bool global)
{
    if (event.isEmpty() || callback.isEmpty())
        return;
    // This may create the event's entry, but a new, empty list gets its listener just below. An
    // entry with an empty list is never left behind, and hasListener() relies on that, as it looks
    // for the key alone.
    QList<Listener> &listeners = m_listeners[event];
    const auto same = [&](const Listener &listener) {
        return listener.object == m_jsObject && listener.callback == callback;
    };
    if (std::none_of(listeners.cbegin(), listeners.cend(), same))
        listeners.append({m_jsObject, callback});
    // A global listener is by now in the object's own registry too, so it hears both fireEvent()
    // and broadcasts.
    if (!global || this == ZxJSApiEventHandler::global())
        return;
    // A page that asks again, as it does at each load, is still called once for each broadcast.
    QList<Listener> &shared = ZxJSApiEventHandler::global()->m_listeners[event];
    if (std::none_of(shared.cbegin(), shared.cend(), same))
        shared.append({m_jsObject, callback});
}

void ZxJSApiEventHandler::removeEventListener(const QString &event, const QString &callback)
{
    // A listener may stand in both registries, so both are searched. On the global registry itself
    // the second round finds nothing more to remove.
    for (ZxJSApiEventHandler *registry : {this, global()}) {
        auto found = registry->m_listeners.find(event);
        if (found == registry->m_listeners.end())
            continue;
        found->erase(std::remove_if(found->begin(), found->end(),
                                    [&](const Listener &listener) {
                                        // Listeners of other pages stay, even under the same
                                        // callback name. An empty callback removes all that this
                                        // object has for the event.
                                        return listener.object == m_jsObject
                                               && (callback.isEmpty() || listener.callback == callback);
                                    }),
                     found->end());
        if (found->isEmpty())
            registry->m_listeners.erase(found);
    }
}

bool ZxJSApiEventHandler::fireEvent(const QString &event, const QString &payload)
{
    // The loop runs over a copy, so a listener added or removed during a callback does not disturb
    // it.
    const QList<Listener> listeners = m_listeners.value(event);
    bool reached = false;
    for (const Listener &listener : listeners) {
        if (listener.object) {
            listener.object->callbackToJS(listener.callback, payload);
            // Listeners whose object is gone do not count, so this can return false while
            // hasListener() is still true.
            reached = true;
        }
    }
    return reached;
}

bool ZxJSApiEventHandler::hasListener(const QString &event) const
{
    return m_listeners.contains(event);
}

void ZxJSApiEventHandler::clearEvents()
{
    if (this != global()) {
        // Entries of this object in the global registry stay; removeEventListener() takes them
        // out, or a later clean-up once the object is gone.
        m_listeners.clear();
        return;
    }
    // The global registry forgets only the listeners of pages that are gone.
    for (auto listeners = m_listeners.begin(); listeners != m_listeners.end();) {
        listeners->erase(std::remove_if(listeners->begin(), listeners->end(),
                                        [](const Listener &listener) { return !listener.object; }),
                         listeners->end());
        // erase() already returns the next entry, so the loop steps on by itself only when the
        // entry stays.
        listeners = listeners->isEmpty() ? m_listeners.erase(listeners) : std::next(listeners);
    }
}

void ZxJSApiEventHandler::addEventListener(ZxWebViewJSContext &context)
{
    const QString event = eventOf(context);
    const QString callback = callbackOf(context);
    if (event.isEmpty() || callback.isEmpty()) {
        context.setResult("callstatus", "error");
        context.setResult("errormsg", "event or callback is empty");
        return;
    }
    addEventListener(event, callback, context.getValue("global", false).toBool());
    context.setResult("callstatus", "ok");
}

void ZxJSApiEventHandler::removeEventListener(ZxWebViewJSContext &context)
{
    // The answer is "ok" even when nothing matched. A page that names no callback loses all its
    // listeners for the event.
    removeEventListener(eventOf(context), callbackOf(context));
    context.setResult("callstatus", "ok");
}

void ZxJSApiEventHandler::broadcastEvent(ZxWebViewJSContext &context)
{
    const QString event = eventOf(context);
    if (event.isEmpty()) {
        context.setResult("callstatus", "error");
        context.setResult("errormsg", "event is empty");
        return;
    }
    const QString payload = payloadOf(context.args().value("data"));
    for (const Listener &listener : global()->m_listeners.value(event)) {
        // The sending page is skipped even if it listens. The "ok" below does not tell whether any
        // page was reached.
        if (listener.object && listener.object != m_jsObject)
            listener.object->callbackToJS(listener.callback, payload);
    }
    context.setResult("callstatus", "ok");
}
