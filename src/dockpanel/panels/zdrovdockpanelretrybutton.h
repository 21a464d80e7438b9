#pragma once

#include "dozovov/widgets/zlitebutton.h"

/// The error page's retry button, never narrower than a short word.
class ZDrovDockPanelRetryButton : public ZLiteButton
{
    Q_OBJECT

public:
    explicit ZDrovDockPanelRetryButton(QWidget *parent = nullptr);

    QSize minimumSizeHint() const override;
};
