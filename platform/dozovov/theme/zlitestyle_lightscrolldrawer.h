#pragma once

#include <QWidget>

/// Tells which scroll bars keep the light look of ZLiteStyle under a derived style.
namespace ZLiteStyle_LightScrollDrawer {

/// True on a scroll bar, or on any widget that holds it.
inline constexpr char Prop_LightScrollBar[] = "lightScrollBar";

inline bool checkStyleHint(const QWidget *widget)
{
    while (widget && !widget->property(Prop_LightScrollBar).toBool())
        widget = widget->parentWidget();
    return widget;
}

} // namespace ZLiteStyle_LightScrollDrawer
