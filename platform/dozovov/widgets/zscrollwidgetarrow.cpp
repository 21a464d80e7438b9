/*
 * Sets up an auto-repeating button whose extent is fixed along the scrolling direction only,
 * leaving the other to the layout.
 */
#include "zscrollwidgetarrow.h"

#include "dozovov/core/inputaids.h"
#include "dozovov/theme/zlitestyle.h"

ZScrollWidgetArrow::ZScrollWidgetArrow(Qt::Orientation orientation, QWidget *parent)
    : ZLiteButton(parent, SmallSize)
    , m_orientation(orientation)
{
    setAutoRepeat(true);
    setFocusPolicy(dozovov::isAccessibilityKeyboardEnabled() ? Qt::TabFocus : Qt::NoFocus);
    setContentsMargins({});
    setArrowSize(ZLiteStyle::scaled(16));
}

int ZScrollWidgetArrow::arrowSize() const
{
    // A fixed size sets minimum and maximum alike, so the minimum returns the set size even before
    // any layout.
    return m_orientation == Qt::Horizontal ? minimumWidth() : minimumHeight();
}

void ZScrollWidgetArrow::setArrowSize(int size)
{
    if (m_orientation == Qt::Horizontal)
        setFixedWidth(size);
    else
        setFixedHeight(size);
}

int ZScrollWidgetArrow::spaceSize()
{
    return ZLiteStyle::scaled(2);
}
