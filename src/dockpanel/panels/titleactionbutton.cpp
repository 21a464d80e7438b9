#include "titleactionbutton.h"

#include "dozovov/theme/zlitestyle.h"

namespace {
constexpr int ButtonSide = 26;
}

TitleActionButton::TitleActionButton(QWidget *parent)
    : ZLiteButton(parent, MediumSize)
{
}

QSize TitleActionButton::sizeHint() const
{
    return ZLiteStyle::dpiScaledSize(ButtonSide, ButtonSide);
}

QSize TitleActionButton::minimumSizeHint() const
{
    return ZLiteStyle::dpiScaledSize(ButtonSide, ButtonSide);
}
