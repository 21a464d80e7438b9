#include "zxwebviewjsapihandler.h"

#include "zxwebviewasynjsobject.h"
#include "zxwebviewjscontext.h"

#include <QMetaMethod>

ZxWebViewJSApiHandler::ZxWebViewJSApiHandler(QObject *parent, ZxWebViewAsynJSObject *jsObject)
    : QObject(parent)
    , m_jsObject(jsObject)
{
}

ZxWebViewJSApiHandler::~ZxWebViewJSApiHandler() = default;

void ZxWebViewJSApiHandler::initHandlers() {}

QString ZxWebViewJSApiHandler::normalPrefix(const QString &prefix)
{
    return prefix.endsWith('.') ? prefix : prefix + '.';
}

void ZxWebViewJSApiHandler::setHandler(const QString &prefix, ZxWebViewJSApiHandler *handler)
{
    if (!prefix.isEmpty() && handler && handler != this)
        m_handlers.insert(normalPrefix(prefix), handler);
}

ZxWebViewJSApiHandler *ZxWebViewJSApiHandler::findHandler(const QString &prefix) const
{
    return m_handlers.value(normalPrefix(prefix));
}

bool ZxWebViewJSApiHandler::isHandlersValid() const
{
    for (const QPointer<ZxWebViewJSApiHandler> &handler : m_handlers) {
        if (!handler)
            return false;
    }
    return true;
}

ZxWebViewAsynJSObject *ZxWebViewJSApiHandler::jsObject() const
{
    if (auto *self = qobject_cast<ZxWebViewAsynJSObject *>(const_cast<ZxWebViewJSApiHandler *>(this)))
        return self;
    return m_jsObject;
}

ZxWebViewContainer *ZxWebViewJSApiHandler::container() const
{
    ZxWebViewAsynJSObject *object = jsObject();
    return object ? object->webViewContainer() : nullptr;
}

QVariantMap ZxWebViewJSApiHandler::parseContextArgs(const ZxWebViewJSContext &context, bool flatten)
{
    QVariantMap args = context.args().toVariantMap();
    if (!flatten)
        return args;
    for (const char *wrapper : {"args", "params"}) {
        const QJsonValue inner = context.args().value(wrapper);
        if (args.size() == 1 && inner.isObject())
            return inner.toObject().toVariantMap();
    }
    return args;
}

bool ZxWebViewJSApiHandler::doCallFunction(const QString &method, ZxWebViewJSContext &context)
{
    // Only slots that take a call's context answer pages; nothing else of the object can be reached by name.
    const QByteArray signature = QMetaObject::normalizedSignature(method.toLatin1() + "(ZxWebViewJSContext&)");
    const int index = metaObject()->indexOfMethod(signature);
    if (method.isEmpty() || index < 0)
        return false;
    const QMetaMethod slot = metaObject()->method(index);
    if (slot.methodType() == QMetaMethod::Signal)
        return false;
    return slot.invoke(this, Qt::DirectConnection, Q_ARG(ZxWebViewJSContext &, context));
}

bool ZxWebViewJSApiHandler::handleMethod(const QString &routedName, ZxWebViewJSContext &context)
{
    // The longest registered prefix wins, so that "common.util." and "common.utility." can live side by side.
    QString bestPrefix;
    for (auto handler = m_handlers.cbegin(); handler != m_handlers.cend(); ++handler) {
        if (handler.value() && routedName.startsWith(handler.key()) && handler.key().size() > bestPrefix.size())
            bestPrefix = handler.key();
    }
    if (!bestPrefix.isEmpty())
        return m_handlers.value(bestPrefix)->handleMethod(routedName.mid(bestPrefix.size()), context);
    if (routedName.contains('.'))
        return false;
    return doCallFunction(routedName, context);
}
