#pragma once

#include "zlitebutton.h"

class QAbstractButton;

// The cross that closes a dialog, a pop-up or a toast from its title. It is no stop of Tab: Tab goes round the window's
// own controls, and the window's keys close it, Escape where the window may be closed at all. A screen reader finds
// the cross by its name and presses it through its action.
class ZLiteCloseButton : public ZLiteButton
{
    Q_OBJECT

public:
    explicit ZLiteCloseButton(QWidget *parent = nullptr);

    // Makes \a button, a button of another kind that closes its window from the title, follow the same rule.
    static void serveAsTitleClose(QAbstractButton *button);
    // Whether \a widget closes its window from the title, which the keys leave to Escape.
    static bool isTitleClose(const QWidget *widget);
};
