/*
 * Registers a view with the script core for as long as it lives and routes the calls of its page.
 * A call text is measured and parsed, then goes by its "object" field: without one to the handler
 * object, with one to the script core, once the origins of view and page have been compared.
 * Answers from the core go back through sendToPage(), which checks the origin again, and refusals
 * through sendRefusal(), which does not. Both end in deliver(), which stamps the origin and bounds
 * the size before the engine's deliverToPage() gets the text.
 */
#include "zxwebviewcontainer.h"

#include "dozovov/core/zxloggerlite.h"
#include "dozovov/script/izaljscore.h"
#include "dozovov/script/zjsapiutil.h"
#include "dozovov/script/ztrustedorigin.h"
#include "dozovov/script/zxwebviewasynjsobject.h"
#include "zjsapiwebwidget.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

constexpr char LogTag[] = "ZxWebViewContainer";

bool isTooLong(const QString &text)
{
    // Counting bytes costs a conversion; most texts are far below the bound in any encoding.
    constexpr int MaxBytesPerUnit = 3;
    // A UTF-16 unit takes at most three bytes in UTF-8, so 16777216 / 3 = 5592405 units or fewer
    // always fit and need no conversion.
    if (text.size() <= ZxWebViewContainer::MaxMessageBytes / MaxBytesPerUnit)
        return false;
    // Each unit also gives at least one byte (a surrogate pair gives four for two), so more units
    // than the bound are too long unconverted; just the lengths between are converted and counted.
    return text.size() > ZxWebViewContainer::MaxMessageBytes
           || text.toUtf8().size() > ZxWebViewContainer::MaxMessageBytes;
}

} // namespace

ZxWebViewContainer::ZxWebViewContainer(QWidget *parent)
    : QWidget(parent)
    , m_browserId(dozovov::GetZALJSCore()->addBrowser(this))
{
}

ZxWebViewContainer::~ZxWebViewContainer()
{
    dozovov::GetZALJSCore()->removeBrowser(m_browserId);
}

void ZxWebViewContainer::setOwner(ZJsApiWebWidget *owner)
{
    m_owner = owner;
}

ZJsApiWebWidget *ZxWebViewContainer::owner() const
{
    return m_owner;
}

// A view without an engine shows no scroll bars of its own.
void ZxWebViewContainer::disableScrollBar(bool) {}

void ZxWebViewContainer::addDragArea(const QRect &area)
{
    // A rectangle without width or height is skipped, so dragAreas() holds only areas that a
    // pointer can hit.
    if (area.isValid())
        m_dragAreas.append(area);
}

void ZxWebViewContainer::clearDragArea()
{
    m_dragAreas.clear();
}

QList<QRect> ZxWebViewContainer::dragAreas() const
{
    return m_dragAreas;
}

// A view without local caches loads every address from where it points.
void ZxWebViewContainer::addLocalFaviconCache(const QList<QPair<QString, QString>> &) {}

void ZxWebViewContainer::removeLocalFaviconCache(const QList<QPair<QString, QString>> &) {}

void ZxWebViewContainer::clearLocalFaviconCache() {}

void ZxWebViewContainer::addLocalResourceCache(const QList<QPair<QString, ZxResourceProvider>> &) {}

void ZxWebViewContainer::addLocalResourceCache(const QList<QPair<QString, QString>> &, int) {}

void ZxWebViewContainer::removeLocalResourceCache(const QList<QPair<QString, QString>> &) {}

QString ZxWebViewContainer::viewId() const
{
    return QString::number(m_browserId);
}

void ZxWebViewContainer::setJsObject(ZxWebViewAsynJSObject *object)
{
    // Held by a QPointer, which turns null when the object is deleted elsewhere; receiveFromPage()
    // then answers that there is no handler.
    m_jsObject = object;
    if (object)
        object->setWebViewContainer(this);
}

ZxWebViewAsynJSObject *ZxWebViewContainer::jsObject() const
{
    return m_jsObject;
}

void ZxWebViewContainer::setJsApiFlag(ZxWebViewCefJsApiFlag flag)
{
    m_jsApiFlag = flag;
}

bool ZxWebViewContainer::isAtTrustedOrigin() const
{
    return isTrustedOrigin(url());
}

void ZxWebViewContainer::receiveFromPage(const QString &text)
{
    if (isTooLong(text)) {
        ZxLoggerLite::writeWarning(LogTag, QString("a call of %1 characters is dropped").arg(text.size()));
        return;
    }
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    if (!document.isObject()) {
        ZxLoggerLite::writeWarning(LogTag, "a call that is no JSON object is dropped");
        return;
    }
    const QJsonObject call = document.object();
    const QString object = call.value("object").toString();
    if (object.isEmpty()) {
        // The handler gets the whole text, id included, and nothing is sent back from here;
        // without a handler, or with its flag off, the page gets an error under its own id rather
        // than waiting.
        if (m_jsObject && (m_jsApiFlag & ZxJsApiHandlerObject))
            m_jsObject->fromJSAsynCall(text);
        else
            sendRefusal({{"id", call.value("id")},
                         {"result", QJsonObject{{"callstatus", "error"}, {"errormsg", "no handler object"}}}});
        return;
    }

    const QUrl pageOrigin(call.value("origin").toString());
    // Both tests are needed: the view must be at a trusted origin now, and the call must name that
    // same origin. A call sent by a page that the view has since left would otherwise run with the
    // rights of its successor.
    if (!isAtTrustedOrigin() || !isSameOrigin(pageOrigin, url())) {
        // The page's origin is text of the page's own choosing, so the log takes 256 characters of
        // it at most.
        ZxLoggerLite::writeWarning(LogTag, QString("call %1.%2 refused: origin not allowed, view at %3, page at %4")
                                               .arg(object, call.value("method").toString(), originOf(url()),
                                                    call.value("origin").toString().left(256)));
        sendRefusal({{"id", call.value("id")}, {"result", ZJSApiUtil::refusedAnswer()}});
        return;
    }
    IZALJSCore *core = dozovov::GetZALJSCore();
    // The flag starts as the handler object alone, so the core's objects stay unknown to a page
    // until setJsApiFlag() adds them. An object held back by the flag and one that the core lacks
    // get the same answer.
    const bool offered = (m_jsApiFlag & ZxJsApiCoreObjects) && core->hasObject(object);
    const QJsonObject result =
        offered ? core->dispatch(this, object, call.value("method").toString(),
                                 ZJSApiUtil::argumentsFromPage(call.value("args").toArray(), m_browserId))
                : ZJSApiUtil::failedAnswer("unknown object");
    sendToPage({{"id", call.value("id")}, {"result", result}});
}

bool ZxWebViewContainer::sendToPage(QJsonObject message)
{
    // Checked at each send, as the view may have navigated while a call was being answered. True
    // means that the origin passed; deliver() may still drop a message for its size.
    if (!isAtTrustedOrigin())
        return false;
    deliver(std::move(message));
    return true;
}

void ZxWebViewContainer::sendRefusal(QJsonObject answer)
{
    // No origin check here, since an untrusted origin is itself a reason for refusal and the page
    // should still get its answer.
    deliver(std::move(answer));
}

void ZxWebViewContainer::deliver(QJsonObject message)
{
    // The page's shim drops a message for another origin, so that a navigation after the check leaks nothing.
    message.insert("origin", originOf(url()));
    const QByteArray text = QJsonDocument(message).toJson(QJsonDocument::Compact);
    // Measured in UTF-8 bytes after the origin is added, so the stamp counts towards the bound.
    if (text.size() > MaxMessageBytes) {
        ZxLoggerLite::writeWarning(LogTag, QString("a message of %1 bytes is dropped").arg(text.size()));
        return;
    }
    deliverToPage(QString::fromUtf8(text));
}

bool ZxWebViewContainer::isPepflashPlayerInstalled(bool)
{
    return false;
}
