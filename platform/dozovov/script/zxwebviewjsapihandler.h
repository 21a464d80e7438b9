#pragma once

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QVariantMap>

class ZxWebViewAsynJSObject;
class ZxWebViewContainer;
class ZxWebViewJSContext;

/// A handler of page calls. A call is routed by its name: the part before the last dot names a handler registered
/// under that prefix ("common.dockPanel"), the rest is a public slot of that handler taking `ZxWebViewJSContext&`. A
/// name without a registered prefix is a slot of the script object itself.
class ZxWebViewJSApiHandler : public QObject
{
    Q_OBJECT

public:
    explicit ZxWebViewJSApiHandler(QObject *parent = nullptr, ZxWebViewAsynJSObject *jsObject = nullptr);
    ~ZxWebViewJSApiHandler() override;

    /// Registers the sub-handlers; the script object calls it once, before the first call is routed.
    virtual void initHandlers();
    /// The prefix may end with a dot or not. The handler is not owned here; a later handler replaces an earlier one.
    virtual void setHandler(const QString &prefix, ZxWebViewJSApiHandler *handler);
    virtual ZxWebViewJSApiHandler *findHandler(const QString &prefix) const;
    /// Whether every registered handler still lives.
    virtual bool isHandlersValid() const;

    ZxWebViewAsynJSObject *jsObject() const;
    /// The web view of the script object; null without one.
    ZxWebViewContainer *container() const;

    /// The call's arguments as a map. With `flatten`, an argument named "args" or "params" that holds an object gives
    /// its members instead, as pages of both conventions call.
    static QVariantMap parseContextArgs(const ZxWebViewJSContext &context, bool flatten);

protected:
    /// Runs this handler's slot of that name with the context; false when it has none.
    virtual bool doCallFunction(const QString &method, ZxWebViewJSContext &context);
    /// Routes a whole call name to a sub-handler or to a slot of this handler.
    virtual bool handleMethod(const QString &routedName, ZxWebViewJSContext &context);

private:
    static QString normalPrefix(const QString &prefix);

    QPointer<ZxWebViewAsynJSObject> m_jsObject;
    QMap<QString, QPointer<ZxWebViewJSApiHandler>> m_handlers;
};
