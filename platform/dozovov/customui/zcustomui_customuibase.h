#pragma once

#include <QJsonDocument>
#include <QObject>

class IJSApiBrowsersGroup;
class IJSONValue;

// One plug-in's description of interface entries. Its parent is the plug-in.
class ZCustomUi_CustomUIBase : public QObject
{
    Q_OBJECT

public:
    ZCustomUi_CustomUIBase(QObject *parent, IJSApiBrowsersGroup *browsers)
        : QObject(parent)
        , m_browsers(browsers)
    {
    }

    // The pages whose scripts the description belongs to.
    IJSApiBrowsersGroup *browsersGroup() const { return m_browsers; }

    // Applies the attributes of `change` to the element that its "id" names.
    virtual void invalidate(IJSONValue *change) = 0;
    // These only refuse a description that is not there.
    virtual bool load(const QJsonDocument &description) { return !description.isNull(); }
    virtual bool load(IJSONValue *description) { return description != nullptr; }

private:
    IJSApiBrowsersGroup *const m_browsers;
};
