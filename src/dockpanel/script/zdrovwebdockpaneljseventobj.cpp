#include "zdrovwebdockpaneljseventobj.h"

#include "dockpanel/utility/dockpanelids.h"
#include "dozovov/script/zjsapiutil.h"
#include "zdrovwebdockpaneljshandle.h"

namespace {

using Arguments = std::vector<ZJSVariant>;
using DockMethod = int (ZDrovWebDockPanelJsHandle::*)(IJSUnknown *, const int &, const Arguments &, ZJSVariant &,
                                                      ZJSVariant &);

struct DockMethodRow
{
    const char *name;
    DockMethod method;
};

const DockMethodRow DockMethods[] = {
    {"addTabChangeListener", &ZDrovWebDockPanelJsHandle::addTabChangeListener},
    {"removeTabChangeListener", &ZDrovWebDockPanelJsHandle::removeTabChangeListener},
    {"addContainerVisibilityChangeListener", &ZDrovWebDockPanelJsHandle::addContainerVisibilityChangeListener},
    {"removeContainerVisibilityChangeListener", &ZDrovWebDockPanelJsHandle::removeContainerVisibilityChangeListener},
    {"getActivePageInfo", &ZDrovWebDockPanelJsHandle::getActivePageInfo},
    {"setDockPanelVisible", &ZDrovWebDockPanelJsHandle::setDockPanelVisible},
    {"isDockPanelVisible", &ZDrovWebDockPanelJsHandle::isDockPanelVisible},
    {"notifyDockPanelMessage", &ZDrovWebDockPanelJsHandle::notifyDockPanelMessage},
    {"navigateUrl", &ZDrovWebDockPanelJsHandle::navigateUrl},
    {"retrieveAiStatus", &ZDrovWebDockPanelJsHandle::retrieveAiStatus},
    {"pageReady", &ZDrovWebDockPanelJsHandle::pageReady},
    {"showErrorPage", &ZDrovWebDockPanelJsHandle::showErrorPage},
    {"setDockPanelWidth", &ZDrovWebDockPanelJsHandle::setDockPanelWidth},
    {"getVersion", &ZDrovWebDockPanelJsHandle::getVersion},
};

// A dock method's answer: 0 when the call succeeded.
constexpr int Succeeded = 0;

// The first argument as an event name: a text as it is, another value as its text, else empty.
QString eventName(const Arguments &arguments)
{
    return arguments.empty() ? QString() : arguments.front().text().value_or(QString());
}

bool succeeded(ZScriptResult result, ZJSVariant &error)
{
    if (result == ZScriptResult::Ok)
        return true;
    if (error.kind() == ZSharedVariant::Empty)
        error = ZJSApiUtil::stringValue("event registry refused the call");
    return false;
}

void addEventMethods(ZJSObjectDescription &object)
{
    object.methods.insert("addEventListener", [](const JSContextEnv &context, const Arguments &arguments, ZJSVariant &,
                                                 ZJSVariant &error) {
        IZJSApiEvent *registry = ZDrovWebDockPanelJsEventObj::eventRegistry();
        if (!registry || arguments.size() < 2) {
            error = ZJSApiUtil::stringValue("eventName and callback are required");
            return false;
        }
        return succeeded(registry->addListener(eventName(arguments), context.browserId, arguments[1], error), error);
    });
    object.methods.insert("removeEventListener", [](const JSContextEnv &context, const Arguments &arguments,
                                                    ZJSVariant &, ZJSVariant &error) {
        IZJSApiEvent *registry = ZDrovWebDockPanelJsEventObj::eventRegistry();
        if (!registry || arguments.empty()) {
            error = ZJSApiUtil::stringValue("eventName is required");
            return false;
        }
        const ZJSVariant listener = arguments.size() > 1 ? arguments[1] : ZJSVariant();
        return succeeded(registry->removeListener(eventName(arguments), context.browserId, listener, error), error);
    });
    object.methods.insert(
        "dispatchEvent", [](const JSContextEnv &context, const Arguments &arguments, ZJSVariant &, ZJSVariant &error) {
            IZJSApiEvent *registry = ZDrovWebDockPanelJsEventObj::eventRegistry();
            if (!registry || arguments.empty()) {
                error = ZJSApiUtil::stringValue("eventName is required");
                return false;
            }
            // Unless the page asks for the other pages too, the event goes back to the page that dispatched it.
            JSContextEnv target = context;
            if (arguments.size() > 1) {
                ZJSVariant inside = arguments[1];
                if (inside.changeType(ZSharedVariant::Bool) == ZScriptResult::Ok && !*inside.payload<bool>())
                    target = JSContextEnv();
            }
            const Arguments values(arguments.size() > 2 ? arguments.begin() + 2 : arguments.end(), arguments.end());
            registry->dispatchEvent(eventName(arguments), target, values);
            return true;
        });
    object.methods.insert("getAllEventInfo",
                          [](const JSContextEnv &, const Arguments &, ZJSVariant &result, ZJSVariant &error) {
                              IZJSApiEvent *registry = ZDrovWebDockPanelJsEventObj::eventRegistry();
                              if (!registry) {
                                  error = ZJSApiUtil::stringValue("no event registry");
                                  return false;
                              }
                              result = ZJSApiUtil::jsonValue(registry->allEventInfo());
                              return true;
                          });
}

} // namespace

ZJSObjectDescription ZDrovWebDockPanelJsEventObj::describe()
{
    ZJSObjectDescription object;
    object.name = dockPanelJsObjectBaseName();
    for (const DockMethodRow &row : DockMethods) {
        const DockMethod method = row.method;
        object.methods.insert(row.name, [method](const JSContextEnv &context, const Arguments &arguments,
                                                 ZJSVariant &result, ZJSVariant &error) {
            ZDrovWebDockPanelJsHandle *handle = ZDrovWebDockPanelJsHandle::instance();
            if (!handle) {
                error = ZJSApiUtil::stringValue(NoHandleText);
                return false;
            }
            return (handle->*method)(nullptr, context.browserId, arguments, result, error) == Succeeded;
        });
    }
    addEventMethods(object);
    return object;
}

IZJSApiEvent *ZDrovWebDockPanelJsEventObj::eventRegistry()
{
    IZALJSCore *core = dozovov::GetZALJSCore();
    return core ? core->apiEvent(dockPanelJsObjectBaseName()) : nullptr;
}

bool ZDrovWebDockPanelJsEventObj::registerObject()
{
    IZALJSCore *core = dozovov::GetZALJSCore();
    if (!core)
        return false;
    static const bool registered = [core] {
        core->registerObject(describe());
        return true;
    }();
    connectRegistry();
    return registered;
}

void ZDrovWebDockPanelJsEventObj::connectRegistry()
{
    if (ZDrovWebDockPanelJsHandle *handle = ZDrovWebDockPanelJsHandle::instance())
        handle->setJsEventObj(eventRegistry());
}
