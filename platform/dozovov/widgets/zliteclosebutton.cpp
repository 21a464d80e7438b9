/*
 * Builds the cross button for window titles and marks buttons so that they can be recognised
 * later. The mark is a dynamic property, so isTitleClose() also works for a button of another
 * class once serveAsTitleClose() has run on it.
 */
#include "zliteclosebutton.h"

#include "dozovov/core/spokenname.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zliteui.h"

namespace {

constexpr char TitleCloseProperty[] = "titleCloseButton";

} // namespace

ZLiteCloseButton::ZLiteCloseButton(QWidget *parent)
    : ZLiteButton(parent, LargeSize)
{
    setIcon(ZDrawHelper::loadIcon(QStringLiteral("symbol_cross_two_zd"), this));
    serveAsTitleClose(this);
}

void ZLiteCloseButton::serveAsTitleClose(QAbstractButton *button)
{
    if (!button)
        return;
    dozovov::setFocusPolicyPassingKeys(button, Qt::NoFocus);
    button->setProperty(TitleCloseProperty, true);
    // A cross says nothing by itself; a name that the button was given stays.
    if (button->accessibleName().isEmpty() && button->property(ZLiteUi::Prop_TabFocusText).toString().isEmpty())
        dozovov::setSpokenName(button, tr("Close"));
}

bool ZLiteCloseButton::isTitleClose(const QWidget *widget)
{
    // A widget without the property gives an invalid variant, which reads as false.
    return widget && widget->property(TitleCloseProperty).toBool();
}
