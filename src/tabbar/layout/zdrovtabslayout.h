#pragma once

#include "zdrovboxlayout.h"

/// The layout of a tab area. It caches no size hints, because those of a tab change with every step of its animations.
class ZDrovTabsLayout : public ZDrovBoxLayout
{
    Q_OBJECT

public:
    using ZDrovBoxLayout::ZDrovBoxLayout;

protected:
    QLayoutItem *createWidgetItem(QWidget *widget) override { return new QWidgetItem(widget); }
};
