#pragma once

#include "pages/model/zdrovpage.h"
#include "pages/model/zdrovsubpage.h"

/// The name under which statistics know the type of the sub page's page.
inline QString pageTypeName(const ZDrovSubPage *subPage)
{
    const ZDrovPage *page = subPage ? subPage->page() : nullptr;
    return ZDrovPluginWidget::convertWidgetType(page ? page->type() : ZDrovPluginWidget::invalidWidgetType);
}
