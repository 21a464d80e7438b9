#include "zdrovwhatsnewtabbutton.h"

#include "pages/plugin/zdrovpluginwidget.h"

// The style draws it, and compacts it, as the tab of the What's New page.
int ZDrovWhatsNewTabButton::tabType() const
{
    return ZDrovPluginWidget::pageWhatsNew;
}

QSize ZDrovWhatsNewTabButton::sizeHint() const
{
    return compressedSizeHint(ZDrovFixedTabButton::sizeHint(), ZDrovPluginWidget::pageWhatsNew, style());
}
