#pragma once

#include "zappuibase.h"

#include <memory>

class IJSFunction;

/// What categories and entries share. Only a script can enable or show one; until then it is neither.
class ZAppEntryBase : public ZAppUIBase
{
    Q_OBJECT

public:
    using ZAppUIBase::ZAppUIBase;

    /// Changes the attributes that \a change has, except the id and the type.
    void invalidate(IJSONValue *change) override;
    bool parse(const QJsonObject &object) override;
    bool parse(IJSONValue *object) override;

    QString id() const { return m_id; }
    QString type() const { return m_type; }
    QString label() const { return m_label; }
    QString screenTip() const { return m_screenTip; }
    bool isEnabled() const { return m_enabled; }
    bool isVisible() const { return m_visible; }
    /// The plug-in's own data.
    std::shared_ptr<IJSONValue> tag() const { return m_tag; }

signals:
    void entryChanged();

protected:
    virtual void parseAttributes(const ZCustomUi_Context &context, const QJsonObject &object);
    virtual void parseAttributes(const ZCustomUi_Context &context, IJSONValue *object);
    std::shared_ptr<IJSFunction> action() const { return m_action; }

private:
    template <typename Object>
    bool parseElement(const Object &object);

    QString m_id;
    QString m_type;
    QString m_label;
    QString m_screenTip;
    bool m_enabled = false;
    bool m_visible = false;
    std::shared_ptr<IJSONValue> m_tag;
    std::shared_ptr<IJSFunction> m_action;
};
