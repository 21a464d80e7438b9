/*
 * Sizes the button by compressing the base class's hint for pageNewDocs.
 */
#include "zdrovtemplatelibtabbutton.h"

#include "pages/plugin/zdrovpluginwidget.h"

QSize ZDrovTemplateLibTabButton::sizeHint() const
{
    return compressedSizeHint(ZDrovFixedTabButton::sizeHint(), ZDrovPluginWidget::pageNewDocs, style());
}
