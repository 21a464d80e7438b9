#include "zappentry.h"

#include "dozovov/customui/zcustomui_context.h"
#include "dozovov/customui/zcustomui_helper.h"
#include "dozovov/script/jsinterfaces.h"
#include "dozovov/theme/zdrawhelper.h"

void ZAppEntry::onTriggered()
{
    ZSharedVariant result;
    if (const std::shared_ptr<IJSFunction> function = action())
        function->invoke({}, nullptr, result);
}

void ZAppEntry::parseAttributes(const ZCustomUi_Context &context, const QJsonObject &object)
{
    if (context.stringAttribute(object, "image", m_image))
        loadIcon();
    ZAppEntryBase::parseAttributes(context, object);
}

void ZAppEntry::parseAttributes(const ZCustomUi_Context &context, IJSONValue *object)
{
    if (context.stringAttribute(object, "image", m_image))
        loadIcon();
    ZAppEntryBase::parseAttributes(context, object);
}

void ZAppEntry::loadIcon()
{
    m_icon = ZCustomUi_Helper::getImage(host()->parent(), m_image);
    // The name comes from outside, and loadIcon() would take the path of any file.
    if (m_icon.isNull() && ZDrawHelper::hasIcon(m_image))
        m_icon = ZDrawHelper::loadIcon(m_image);
}
