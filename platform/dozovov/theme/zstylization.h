#pragma once

#include <QColor>
#include <QStyle>
#include <QWidget>

/// Lets kinds of control take their colours from the widget's palette instead of the theme.
namespace ZStylization {

enum Kind { MenuKind = 16 };
enum ColorRole { MenuBackgroundRole = 8 };

/// On a style or a widget: the kinds, as bits, that are stylized.
inline constexpr char Prop_StylizedKinds[] = "stylizedKinds";

inline bool getStylizationStatus(Kind kind, const QObject *object)
{
    return object && (object->property(Prop_StylizedKinds).toInt() & kind);
}

/// `color` is the answer when there is nothing to take one from.
inline QColor convertStylizationColor(ColorRole role, const QWidget *widget, QStyle::State state, const QColor &color)
{
    if (!widget || role != MenuBackgroundRole)
        return color;
    return widget->palette().color(state & QStyle::State_Selected ? QPalette::Highlight : QPalette::Window);
}

} // namespace ZStylization
