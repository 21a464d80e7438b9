#include "zxwebviewjscontext.h"

ZxWebViewJSContext::ZxWebViewJSContext(const QString &id, const QString &method, const QJsonObject &args,
                                       const QJsonObject &props, const QUrl &origin)
    : m_id(id)
    , m_method(method)
    , m_args(args)
    , m_props(props)
    , m_origin(origin)
{
}

QVariant ZxWebViewJSContext::getValue(const QString &name, const QVariant &defaultValue) const
{
    const auto found = m_args.constFind(name);
    if (found == m_args.constEnd() || found->isUndefined() || found->isNull())
        return defaultValue;
    return found->toVariant();
}

QVariant ZxWebViewJSContext::property(const QString &name) const
{
    return m_props.value(name).toVariant();
}
