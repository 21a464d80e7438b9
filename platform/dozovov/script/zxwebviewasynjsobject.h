#pragma once

#include "zxwebviewjsapihandler.h"

#include <QJsonValue>
#include <QPointer>

class ZxJSApiEventHandler;

/// The handler object of a web view: the page's `drov.call` reaches it. It routes each call to a sub-handler or to
/// one of its own slots, answers through the view's bridge, and calls the page's named callbacks. Calls from, and
/// messages to, a page that is not at a trusted origin are refused.
class ZxWebViewAsynJSObject : public ZxWebViewJSApiHandler
{
    Q_OBJECT

public:
    /// The text of the answer to a call from an origin that is not trusted.
    static constexpr char OriginNotAllowed[] = "origin not allowed";

    ZxWebViewAsynJSObject(QObject *parent, ZxWebViewContainer *container);
    ~ZxWebViewAsynJSObject() override;

    virtual void setWebViewContainer(ZxWebViewContainer *container);
    ZxWebViewContainer *webViewContainer() const;

    /// A call text {"id", "method", "args", "props", "origin"} of the page.
    virtual void fromJSAsynCall(const QString &call);
    /// The same, the text in Base64 (UTF-8).
    virtual void fromJSAsynCallBase64(const QString &call);
    /// Calls the page's function `window[callback]` with the text; `base64` sends the text encoded.
    virtual void callbackToJS(const QString &callback, const QString &text, bool base64 = false);
    /// As callbackToJS, for texts that are JSON already.
    void callbackToJSRaw(const QString &callback, const QString &text, bool base64);
    /// Routes a call on a later turn of the event loop.
    virtual void queueJSAsynCall(const QString &call);
    /// Answers a call whose slot kept its context.
    void publishResult(ZxWebViewJSContext &context);

    /// The page events of this object, and the registry that several pages share.
    ZxJSApiEventHandler *eventHandler() const;
    ZxJSApiEventHandler *globalEventHandler() const;
    /// Fires a page event, when the page listens for it.
    bool fireEvent(const QString &event, const QString &payload);

    /// Registers "common.util.".
    void initHandlers() override;

    /// 0 exactly when the view is at a trusted origin now.
    quint32 stateValue() const;

private:
    bool ensureHandlers();
    void dispatch(const QJsonObject &call);
    void answer(const ZxWebViewJSContext &context);

    QPointer<ZxWebViewContainer> m_container;
    ZxJSApiEventHandler *m_events;
    bool m_handlersReady = false;
};
