#pragma once

#include "dozovov/widgets/zlitebutton.h"

/// A button of the crash page, as wide as its text. Enter presses it, as Space does, when it has the focus.
class ZDrovCrashPageButton : public ZLiteButton
{
    Q_OBJECT

public:
    ZDrovCrashPageButton(const QString &text, QWidget *parent);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
