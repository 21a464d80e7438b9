#pragma once

#include "zdrovfixedtabbutton.h"

/// The tab-like button that opens the template library.
class ZDrovTemplateLibTabButton : public ZDrovFixedTabButton
{
    Q_OBJECT

public:
    using ZDrovFixedTabButton::ZDrovFixedTabButton;

    QSize sizeHint() const override;
};
