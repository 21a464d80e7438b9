#pragma once

#include <QObject>

#include <functional>

class IJSONValue;
class QJsonObject;
class ZCustomUi_Context;

/// An element of the model of a plug-in's interface entries, described by JSON or by a script object.
class ZAppUIBase : public QObject
{
    Q_OBJECT

public:
    ZAppUIBase(QObject *host, QObject *parent);

    /// The description that the element belongs to.
    QObject *host() const { return m_host; }

    virtual void invalidate(IJSONValue *change) = 0;
    virtual bool parse(const QJsonObject &object) = 0;
    virtual bool parse(IJSONValue *object) = 0;

protected:
    /// Null when the host is none.
    const ZCustomUi_Context *context() const;

    /// Calls \a parseItem for each of the object's "items" of one type, until it fails.
    bool forEachItem(const QJsonObject &object, const QString &type,
                     const std::function<bool(const QJsonObject &)> &parseItem) const;
    bool forEachItem(IJSONValue *object, const QString &type, const std::function<bool(IJSONValue *)> &parseItem) const;

    /// Makes a child of each of those items and gives it to \a parent's add().
    template <typename Child, typename Parent, typename Object>
    static bool parseItems(Parent *parent, const Object &object, const QString &type)
    {
        return parent->forEachItem(object, type, [parent](const Object &item) {
            auto *child = new Child(parent->host(), parent);
            if (!child->parse(item))
                return false;
            parent->add(child);
            return true;
        });
    }

private:
    QObject *const m_host;
};
