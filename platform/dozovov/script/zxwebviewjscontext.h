#pragma once

#include <QJsonObject>
#include <QString>
#include <QUrl>
#include <QVariant>

/// One call of a page to a handler object: the routed method, its named arguments and properties, the origin that it
/// came from and the result object that the handler fills. The result goes back when the handler's slot returns,
/// unless the slot kept the context: then it goes at `ZxWebViewAsynJSObject::publishResult`.
class ZxWebViewJSContext
{
public:
    ZxWebViewJSContext() = default;
    ZxWebViewJSContext(const QString &id, const QString &method, const QJsonObject &args, const QJsonObject &props,
                       const QUrl &origin);

    QString id() const { return m_id; }
    /// The whole routed name, as the page gave it ("common.dockPanel.isDockPanelVisible").
    QString method() const { return m_method; }
    const QJsonObject &args() const { return m_args; }
    const QJsonObject &props() const { return m_props; }
    QUrl origin() const { return m_origin; }

    /// An argument, or `defaultValue` when the page gave none of that name.
    QVariant getValue(const QString &name, const QVariant &defaultValue = {}) const;
    /// A property of the call, or a null variant.
    QVariant property(const QString &name) const;

    QJsonObject &result() { return m_result; }
    const QJsonObject &result() const { return m_result; }
    void setResult(const QString &key, const QJsonValue &value) { m_result.insert(key, value); }

    /// The slot answers later, through `publishResult`.
    void keep() { m_kept = true; }
    bool isKept() const { return m_kept; }

private:
    QString m_id;
    QString m_method;
    QJsonObject m_args;
    QJsonObject m_props;
    QUrl m_origin;
    QJsonObject m_result;
    bool m_kept = false;
};

Q_DECLARE_METATYPE(ZxWebViewJSContext *)
