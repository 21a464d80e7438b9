#pragma once

#include "zlitebutton.h"

// One of the two buttons of a ZScrollWidget. It repeats while it is held.
class ZScrollWidgetArrow : public ZLiteButton
{
    Q_OBJECT

public:
    ZScrollWidgetArrow(Qt::Orientation orientation, QWidget *parent);

    // Its extent in the direction of scrolling.
    int arrowSize() const;
    void setArrowSize(int size);
    // The gap between an arrow and what it scrolls.
    static int spaceSize();

private:
    const Qt::Orientation m_orientation;
};
