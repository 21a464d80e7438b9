#include "zaljscore.h"

#include "dozovov/core/zxloggerlite.h"
#include "dozovov/web/zxwebviewcontainer.h"
#include "zjsapiutil.h"
#include "zjspagefunction.h"

#include <QJsonArray>

namespace {
constexpr char LogTag[] = "ZALJSCore";
} // namespace

int ZALJSCore::addBrowser(ZxWebViewContainer *view)
{
    const int id = m_nextBrowserId++;
    m_browsers.insert(id, view);
    return id;
}

void ZALJSCore::removeBrowser(int browserId)
{
    m_browsers.remove(browserId);
    for (auto &events : m_events)
        events.second.removeBrowser(browserId);
}

ZxWebViewContainer *ZALJSCore::browserById(int browserId) const
{
    return m_browsers.value(browserId);
}

void ZALJSCore::registerObject(const ZJSObjectDescription &object)
{
    if (object.name.isEmpty())
        return;
    m_objects.insert(object.name, object);
    m_events[object.name];
}

bool ZALJSCore::hasObject(const QString &name) const
{
    return m_objects.contains(name);
}

QJsonObject ZALJSCore::objectsForPage() const
{
    QJsonObject objects;
    for (const ZJSObjectDescription &object : m_objects) {
        QJsonObject description = object.properties;
        description.insert("$methods", QJsonArray::fromStringList(object.methods.keys()));
        objects.insert(object.name, description);
    }
    return objects;
}

IZJSApiEvent *ZALJSCore::apiEvent(const QString &objectName)
{
    const auto found = m_events.find(objectName);
    return found == m_events.end() ? nullptr : &found->second;
}

IZJSFunctionInvoker *ZALJSCore::functionInvoker()
{
    return this;
}

QJsonObject ZALJSCore::dispatch(ZxWebViewContainer *view, const QString &object, const QString &method,
                                const std::vector<ZJSVariant> &arguments)
{
    if (!view || !view->isAtTrustedOrigin())
        return ZJSApiUtil::refusedAnswer();
    const auto described = m_objects.constFind(object);
    if (described == m_objects.constEnd())
        return ZJSApiUtil::failedAnswer("unknown object");
    const ZJSNativeMethod entry = described->methods.value(method);
    if (!entry)
        return ZJSApiUtil::failedAnswer("unknown method");
    JSContextEnv context;
    context.browserId = view->browserId();
    ZJSVariant result;
    ZJSVariant error;
    const bool succeeded = entry(context, arguments, result, error);
    return ZJSApiUtil::answerOf(succeeded, result, error);
}

bool ZALJSCore::invokeFunction(const JSContextEnv &context, const ZJSVariant &function,
                               const std::vector<ZJSVariant> &arguments, int, int, int)
{
    const auto pageFunction = function.query<ZJSPageFunction>();
    ZxWebViewContainer *view = browserById(context.browserId);
    // A function goes back only to the page that gave it.
    if (!pageFunction || !view || pageFunction->browserId() != context.browserId) {
        ZxLoggerLite::writeInfo(LogTag, QString("no function to call for browser %1").arg(context.browserId));
        return false;
    }
    QJsonArray args;
    for (const ZJSVariant &argument : arguments)
        args.append(ZJSApiUtil::toJson(argument));
    return view->sendToPage({{"fn", double(pageFunction->handle())}, {"args", args}});
}

namespace dozovov {

IZALJSCore *GetZALJSCore()
{
    // Views unregister as they end, also late in the process's exit; the core outlives them all.
    static auto *core = new ZALJSCore;
    return core;
}

} // namespace dozovov
