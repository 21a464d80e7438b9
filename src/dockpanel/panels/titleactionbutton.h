#pragma once

#include "dozovov/widgets/zlitebutton.h"

/// A button of a dock panel page's title bar, a fixed square.
class TitleActionButton : public ZLiteButton
{
    Q_OBJECT

public:
    explicit TitleActionButton(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};
