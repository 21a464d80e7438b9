#pragma once

#include "zsharedvariant.h"

#include <QJsonObject>
#include <QMap>
#include <QString>

#include <functional>
#include <vector>

class ZxWebViewContainer;

/// The calling page of a script-core call: the browser id of its view, and a value of the core's own (-1 when
/// empty).
struct JSContextEnv
{
    qint32 browserId = -1;
    qint64 value = -1;

    bool isEmpty() const { return browserId == -1; }
};

/// A method of a script object: the calling page, the arguments, the result and the error value. It answers whether
/// the call succeeded; the page gets {code, status, message, value, error}.
using ZJSNativeMethod = std::function<bool(const JSContextEnv &context, const std::vector<ZJSVariant> &arguments,
                                           ZJSVariant &result, ZJSVariant &error)>;

/// A script object that pages reach as `drov.<name>`: its methods, and properties that the page gets at injection.
struct ZJSObjectDescription
{
    QString name;
    QMap<QString, ZJSNativeMethod> methods;
    QJsonObject properties;
};

/// Calls a function value that a page passed, in that page's context.
class IZJSFunctionInvoker
{
public:
    virtual ~IZJSFunctionInvoker() = default;
    virtual bool invokeFunction(const JSContextEnv &context, const ZJSVariant &function,
                                const std::vector<ZJSVariant> &arguments, int flags, int reserved1, int reserved2) = 0;
};

/// The events of a script object, kept per event name and per browser id.
class IZJSApiEvent
{
public:
    virtual ~IZJSApiEvent() = default;
    virtual ZScriptResult addListener(const QString &event, qint32 browserId, const ZJSVariant &callback,
                                      ZJSVariant &error) = 0;
    /// An empty callback removes every listener of the page for that event.
    virtual ZScriptResult removeListener(const QString &event, qint32 browserId, const ZJSVariant &callback,
                                         ZJSVariant &error) = 0;
    /// An empty target reaches every page that listens.
    virtual ZScriptResult dispatchEvent(const QString &event, const JSContextEnv &target,
                                        const std::vector<ZJSVariant> &arguments) = 0;
    /// {event: number of listeners}.
    virtual QJsonObject allEventInfo() const = 0;
};

/// The script core: the web views by browser id and the script objects that their pages may call. Calls and events
/// reach a view only while its main frame is at a trusted origin.
class IZALJSCore
{
public:
    virtual ~IZALJSCore() = default;

    /// Gives the view its browser id.
    virtual int addBrowser(ZxWebViewContainer *view) = 0;
    virtual void removeBrowser(int browserId) = 0;
    virtual ZxWebViewContainer *browserById(int browserId) const = 0;

    /// A later object of a name replaces the earlier one.
    virtual void registerObject(const ZJSObjectDescription &object) = 0;
    virtual bool hasObject(const QString &name) const = 0;
    /// {name: {properties}} of every object, for the page's shim.
    virtual QJsonObject objectsForPage() const = 0;
    /// The event registry of an object; null for an unknown name.
    virtual IZJSApiEvent *apiEvent(const QString &objectName) = 0;
    virtual IZJSFunctionInvoker *functionInvoker() = 0;

    /// A call of the page in `view` to `object.method`; the answer is {code, status, message, value, error}.
    virtual QJsonObject dispatch(ZxWebViewContainer *view, const QString &object, const QString &method,
                                 const std::vector<ZJSVariant> &arguments) = 0;
};

namespace dozovov {
/// The process's script core, made on first use.
IZALJSCore *GetZALJSCore();
} // namespace dozovov
