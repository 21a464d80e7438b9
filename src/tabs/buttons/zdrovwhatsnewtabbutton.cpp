#include "zdrovwhatsnewtabbutton.h"

#include "pages/plugin/zdrovpluginwidget.h"

QSize ZDrovWhatsNewTabButton::sizeHint() const
{
    return compressedSizeHint(ZDrovFixedTabButton::sizeHint(), ZDrovPluginWidget::pageWhatsNew, style());
}
