#pragma once

#include "zdrovfixedtabbutton.h"

/// The tab-like button that opens the What's New page.
class ZDrovWhatsNewTabButton : public ZDrovFixedTabButton
{
    Q_OBJECT

public:
    using ZDrovFixedTabButton::ZDrovFixedTabButton;

    int tabType() const override;
    QSize sizeHint() const override;
};
