/*
 * Carries calls from a page to the shell's handlers, and answers and callbacks back to the page. A
 * call arrives as JSON text, plain or in Base64, and dispatch() checks its origin, sets up the
 * handlers on first need, runs the method and answers under the call's id. A handler that keeps
 * its context answers later through publishResult(). Everything sent goes through the container;
 * without one, calls are refused and nothing reaches the page.
 */
#include "zxwebviewasynjsobject.h"

#include "zxjsapiutilhandler.h"

#include "dozovov/core/zxloggerlite.h"
#include "dozovov/web/zxwebviewcontainer.h"
#include "ztrustedorigin.h"
#include "zxjsapieventhandler.h"
#include "zxwebviewjscontext.h"

#include <QJsonDocument>
#include <QTimer>

namespace {

constexpr char LogTag[] = "ZxWebViewAsynJSObject";

// The state of an object whose view is away from a trusted origin, or gone.
constexpr quint32 UntrustedState = 1;

QJsonObject parseCall(const QString &text)
{
    // A text that is too long, malformed or a JSON array gives an empty object, the same as "{}",
    // and fromJSAsynCall() drops it.
    if (text.size() > ZxWebViewContainer::MaxMessageBytes)
        return {};
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

} // namespace

// The event handler is made as a child of this object, which deletes it.
ZxWebViewAsynJSObject::ZxWebViewAsynJSObject(QObject *parent, ZxWebViewContainer *container)
    : ZxWebViewJSApiHandler(parent, nullptr)
    , m_container(container)
    , m_events(new ZxJSApiEventHandler(this))
{
}

ZxWebViewAsynJSObject::~ZxWebViewAsynJSObject() = default;

void ZxWebViewAsynJSObject::setWebViewContainer(ZxWebViewContainer *container)
{
    m_container = container;
}

ZxWebViewContainer *ZxWebViewAsynJSObject::webViewContainer() const
{
    return m_container;
}

void ZxWebViewAsynJSObject::fromJSAsynCall(const QString &call)
{
    const QJsonObject parsed = parseCall(call);
    if (parsed.isEmpty()) {
        ZxLoggerLite::writeWarning(LogTag, "a call that is no JSON object is dropped");
        return;
    }
    dispatch(parsed);
}

void ZxWebViewAsynJSObject::fromJSAsynCallBase64(const QString &call)
{
    // Base64 is plain ASCII, so Latin-1 loses nothing; the decoded bytes are then read as UTF-8.
    fromJSAsynCall(QString::fromUtf8(QByteArray::fromBase64(call.toLatin1())));
}

void ZxWebViewAsynJSObject::dispatch(const QJsonObject &call)
{
    // Going through QVariant accepts a number as well: an id of 7 becomes "7", where
    // QJsonValue::toString() would give an empty text. The answer carries the id as text.
    const QString id = call.value("id").toVariant().toString();
    const QUrl pageOrigin(call.value("origin").toString());
    // Both the view's main frame and the document that sent the call must be at the same trusted origin: a page
    // that navigated away, an iframe or a foreign page is refused.
    const QUrl viewUrl = m_container ? m_container->url() : QUrl();
    if (!m_container || !isTrustedOrigin(viewUrl) || !isSameOrigin(pageOrigin, viewUrl)) {
        // The page writes this origin text itself, so at most 256 characters of it go into the
        // log.
        ZxLoggerLite::writeWarning(LogTag, QString("call %1 refused: origin not allowed, view at %2, page at %3")
                                               .arg(call.value("method").toString(), originOf(viewUrl),
                                                    call.value("origin").toString().left(256)));
        if (m_container) {
            const QJsonObject refusal{{"callstatus", "error"}, {"errormsg", OriginNotAllowed}};
            m_container->sendRefusal({{"id", id}, {"result", refusal}});
        }
        return;
    }
    // This comes after the origin check, so a refused call sets up no handlers.
    ensureHandlers();
    ZxWebViewJSContext context(id, call.value("method").toString(), call.value("args").toObject(),
                               call.value("props").toObject(), viewUrl);
    if (!handleMethod(context.method(), context)) {
        context.setResult("callstatus", "error");
        context.setResult("errormsg", "method not found");
    }
    // A kept context has no final result yet; answering here would send the page an unfinished
    // one.
    if (!context.isKept())
        answer(context);
}

void ZxWebViewAsynJSObject::initHandlers()
{
    ZxWebViewJSApiHandler::initHandlers();
    setHandler(QStringLiteral("common.util."), new ZxJSApiUtilHandler(this, this));
}

bool ZxWebViewAsynJSObject::ensureHandlers()
{
    // The flag is set before initHandlers() runs, so a nested call does not start it again, and
    // the handlers are set up once for each object.
    if (!std::exchange(m_handlersReady, true))
        initHandlers();
    return isHandlersValid();
}

void ZxWebViewAsynJSObject::answer(const ZxWebViewJSContext &context)
{
    // A call without an id gets no answer, as the page could not match one to it.
    if (m_container && !context.id().isEmpty())
        m_container->sendToPage({{"id", context.id()}, {"result", context.result()}});
}

void ZxWebViewAsynJSObject::publishResult(ZxWebViewJSContext &context)
{
    answer(context);
}

void ZxWebViewAsynJSObject::callbackToJS(const QString &callback, const QString &text, bool base64)
{
    if (!m_container || callback.isEmpty())
        return;
    // The Base64 form encodes the UTF-8 bytes: "é" becomes "w6k=". The flag goes along so that the
    // page can tell the two forms apart.
    const QString sent = base64 ? QString::fromLatin1(text.toUtf8().toBase64()) : text;
    m_container->sendToPage({{"callback", callback}, {"text", sent}, {"base64", base64}});
}

void ZxWebViewAsynJSObject::callbackToJSRaw(const QString &callback, const QString &text, bool base64)
{
    callbackToJS(callback, text, base64);
}

void ZxWebViewAsynJSObject::queueJSAsynCall(const QString &call)
{
    // The call runs from the event loop after the caller has returned, on a copy of the text. With
    // this object as the timer's context, the call is dropped if the object is destroyed first.
    QTimer::singleShot(0, this, [this, call] { fromJSAsynCall(call); });
}

ZxJSApiEventHandler *ZxWebViewAsynJSObject::eventHandler() const
{
    return m_events;
}

ZxJSApiEventHandler *ZxWebViewAsynJSObject::globalEventHandler() const
{
    return ZxJSApiEventHandler::global();
}

bool ZxWebViewAsynJSObject::fireEvent(const QString &event, const QString &payload)
{
    // False can mean that the view is not at a trusted origin, in which case no listener is
    // called, or that none was reached.
    return stateValue() == 0 && m_events->fireEvent(event, payload);
}

quint32 ZxWebViewAsynJSObject::stateValue() const
{
    // 0 is the working state, and it is worked out anew at each call, so it follows the view as it
    // navigates.
    return m_container && m_container->isAtTrustedOrigin() ? 0 : UntrustedState;
}
