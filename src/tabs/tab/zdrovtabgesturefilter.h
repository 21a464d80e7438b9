#pragma once

#include "dozovov/input/zxgesturefilter.h"

class ZDrovTab;

/// Turns touches on a tab into mouse events: a tap chooses the tab, or opens the menu of the current one; a long press
/// does both; a pan drags.
class ZDrovTabGestureFilter : public ZLiteSystemPressAndHoldGestureBlocker, public ZxGestureFilter
{
public:
    explicit ZDrovTabGestureFilter(ZDrovTab *tab);

    bool handleGesture(ZxGesture *gesture) override;
    bool blocksPressAndHoldAt(const QPoint &globalPos) const override;

    bool isPanning() const { return m_activeGestures.testFlag(ZxGesture::Pan); }

private:
    bool handleTap(ZxGesture *gesture);
    bool handlePressAndHold(ZxGesture *gesture);
    bool handlePan(ZxGesture *gesture);

    ZxGesture::Types m_activeGestures;
    QPointer<ZDrovTab> m_tab;
    Qt::MouseButton m_pressButton = Qt::NoButton;
    ZxGestureWidgetCoordinateTransformer m_transformer;
};
