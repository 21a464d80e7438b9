#pragma once

#include "zlitebutton.h"

// The cross that closes a dialog, a pop-up or a toast.
class ZLiteCloseButton : public ZLiteButton
{
    Q_OBJECT

public:
    explicit ZLiteCloseButton(QWidget *parent = nullptr, bool focusable = false);
};
