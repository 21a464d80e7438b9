#pragma once

#include "zdrovboxlayout.h"

/// The layout of a tab area.
class ZDrovTabsLayout : public ZDrovBoxLayout
{
    Q_OBJECT

public:
    using ZDrovBoxLayout::ZDrovBoxLayout;
};
