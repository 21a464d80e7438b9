#include "zdrovdockpanelretrybutton.h"

#include "dozovov/theme/zlitestyle.h"

namespace {
constexpr double MinimumWidth = 60.0;
}

ZDrovDockPanelRetryButton::ZDrovDockPanelRetryButton(QWidget *parent)
    : ZLiteButton(parent, MediumSize)
{
}

QSize ZDrovDockPanelRetryButton::minimumSizeHint() const
{
    QSize size = ZLiteButton::minimumSizeHint();
    size.setWidth(qMax(size.width(), ZLiteStyle::scaled(MinimumWidth)));
    return size;
}
