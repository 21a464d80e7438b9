#pragma once

#include "dozovov/widgets/zlitebutton.h"

/// The "+" button of the tab bars.
class ZDrovNewTabButton : public ZLiteButton
{
    Q_OBJECT

public:
    ZDrovNewTabButton(QWidget *parent, bool official);

    bool isTextShown() const;
    void showText();
    /// While off, entering the button opens no drop-down.
    void setHoverPaneEnabled(bool enable);
    QRect buttonPartRect() const;

public slots:
    void updateButtonState(bool down, bool mainPart);
};
