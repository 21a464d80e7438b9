#pragma once

/// The names of the dynamic properties that the interface library reads on widgets and actions.
namespace ZLiteUi {

/// The name by which tools that inspect the interface find an object.
inline constexpr char Prop_QtSpyName[] = "qtspyName";
/// A QAccessible::Role; NoRole hides the widget from assistive clients.
inline constexpr char Prop_CustomAccessibleRole[] = "customAccessibleRole";
/// What is spoken when the widget gets the focus.
inline constexpr char Prop_TabFocusText[] = "tabFocusText";
inline constexpr char Prop_Text[] = "text";
inline constexpr char Prop_PlaceHolderText[] = "placeholderText";
inline constexpr char Prop_TooltipText[] = "tooltipText";
/// The place from which a panel or an action was opened.
inline constexpr char Prop_Source[] = "source";
/// True on a widget that hosts tabs.
inline constexpr char Prop_TabHostFlag[] = "tabHostFlag";
/// True on a menu that is to keep the toolkit's own look.
inline constexpr char Prop_UseLegacyQtStyle[] = "useLegacyQtStyle";
/// The theme class of a menu's items.
inline constexpr char Prop_MenuItemThemeClass[] = "menuItemThemeClass";

} // namespace ZLiteUi
