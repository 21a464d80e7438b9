#pragma once

#include "dozovov/widgets/zlitebutton.h"

/// The button that marks a temporary login in the header bar.
class ZDrovTempLoginWidget : public ZLiteButton
{
    Q_OBJECT

public:
    explicit ZDrovTempLoginWidget(QWidget *parent = nullptr);

    void setShortText(bool shortText);

signals:
    void sig_showMenu();
};
