#pragma once

#include "dozovov/widgets/zlitebutton.h"

/// The pill-shaped upgrade button of the 2024 tab bar.
class ZUpgradeBtnOnTabBar2024 : public ZLiteButton
{
    Q_OBJECT

public:
    explicit ZUpgradeBtnOnTabBar2024(QWidget *parent);
};
