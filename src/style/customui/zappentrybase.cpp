#include "zappentrybase.h"

#include "dozovov/customui/zcustomui_context.h"
#include "dozovov/script/jsinterfaces.h"

#include <QJsonObject>

void ZAppEntryBase::invalidate(IJSONValue *change)
{
    if (change && context())
        parseAttributes(*context(), change);
}

template <typename Object>
bool ZAppEntryBase::parseElement(const Object &object)
{
    if (!context())
        return false;
    context()->stringAttribute(object, "id", m_id);
    context()->stringAttribute(object, "type", m_type);
    parseAttributes(*context(), object);
    return true;
}

bool ZAppEntryBase::parse(const QJsonObject &object)
{
    return !object.isEmpty() && parseElement(object);
}

bool ZAppEntryBase::parse(IJSONValue *object)
{
    return object && parseElement(object);
}

void ZAppEntryBase::parseAttributes(const ZCustomUi_Context &context, const QJsonObject &object)
{
    context.stringAttribute(object, "label", m_label);
    context.stringAttribute(object, "screenTip", m_screenTip);
    emit entryChanged();
}

void ZAppEntryBase::parseAttributes(const ZCustomUi_Context &context, IJSONValue *object)
{
    context.stringAttribute(object, "label", m_label);
    context.boolAttribute(object, "enabled", m_enabled);
    context.boolAttribute(object, "visible", m_visible);
    context.stringAttribute(object, "screenTip", m_screenTip);
    context.funcAttribute(object, "onAction", m_action);
    if (ZSharedVariant tag; object->getMember("tag", tag) == ZScriptResult::Ok)
        m_tag = tag.query<IJSONValue>();
    emit entryChanged();
}
