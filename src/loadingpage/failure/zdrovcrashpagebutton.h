#pragma once

#include "dozovov/widgets/zlitebutton.h"

/// A button of the crash page, as wide as its text.
class ZDrovCrashPageButton : public ZLiteButton
{
    Q_OBJECT

public:
    ZDrovCrashPageButton(const QString &text, QWidget *parent);
};
