#pragma once

#include "tabbar/core/zdrovtabbar2024.h"

/// The classic design of the tab bar.
class ZDrovTabBarImpl : public ZDrovTabBar2024
{
    Q_OBJECT

public:
    ZDrovTabBarImpl(QWidget *parent, ZDrovCentralSubPages *subPages);
};
