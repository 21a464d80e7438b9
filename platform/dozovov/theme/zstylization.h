#pragma once

#include <QColor>
#include <QStyle>
#include <QWidget>

/// Lets kinds of control take their colours from the widget's palette instead of the theme.
namespace ZStylization {

enum Kind { MenuKind = 16 };
enum ColorRole { MenuBackgroundRole = 8 };
/// How much of the window colour a glass view holds.
enum GlassMaterial { ClearGlass = 1, FrostedGlass = 2 };
/// What a glass view lies behind.
enum GlassViewType { PopupGlassView = 1 };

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

/// Puts a glass view of the corner \a radius behind a pop-up that has not been shown yet, or returns the one that it
/// has. Null where no compositor runs, or for a window made without a translucent background.
QObject *createGlassEffectView(QWidget *widget, int radius, GlassMaterial material, GlassViewType type);

} // namespace ZStylization
