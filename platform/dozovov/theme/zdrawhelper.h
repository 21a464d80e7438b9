#pragma once

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QMargins>
#include <QPainterPath>
#include <QPalette>
#include <QStyle>

#include <functional>

class QFileInfo;
class QLayout;
class QPainter;
class QStyleOption;
class QWidget;

/// Looks values up in the current theme, draws with them and loads themed icons (see docs/look.md).
///
/// A value is addressed by a theme class and a property, and every look-up answers the caller's default when the theme
/// has none. Hints are lengths at 100 %, which the caller scales; the drawing functions take scaled lengths.
/// Main thread only.
namespace ZDrawHelper {

/// The dynamic property that gives an object a theme class other than its own class name.
inline constexpr char ObjectThemeClassName[] = "themeClassName";

/// The width of the keyboard's focus ring at 100 %, wherever the suite draws one.
inline constexpr int FocusRingWidth = 2;

inline const QString Prop_Background = QStringLiteral("background");
inline const QString Prop_Border = QStringLiteral("border");
inline const QString Prop_BorderRadius = QStringLiteral("radius");
inline const QString Prop_BorderWidth = QStringLiteral("border-width");
inline const QString Prop_Content = QStringLiteral("content");
inline const QString Prop_Icon = QStringLiteral("icon");
inline const QString Prop_MarginLeft = QStringLiteral("margin-left");
inline const QString Prop_MarginRight = QStringLiteral("margin-right");
inline const QString Prop_RoundFlags = QStringLiteral("round-flags");
inline const QString Prop_Separator = QStringLiteral("separator");
inline const QString Prop_Shadow = QStringLiteral("shadow");
inline const QString Prop_Shadow_Blur = QStringLiteral("shadow-Blur");
inline const QString Prop_Spacing = QStringLiteral("spacing");
inline const QString Prop_SplitterHoverColor = QStringLiteral("splitter-hover");
inline const QString Prop_Text = QStringLiteral("text");
inline const QString Prop_Title = QStringLiteral("title");

enum RoundFlag {
    RoundNone = 0,
    RoundTopLeft = 1,
    RoundTopRight = 2,
    RoundBottomLeft = 4,
    RoundBottomRight = 8,
    RoundTop = RoundTopLeft | RoundTopRight,
    RoundBottom = RoundBottomLeft | RoundBottomRight,
    RoundLeft = RoundTopLeft | RoundBottomLeft,
    RoundRight = RoundTopRight | RoundBottomRight,
    RoundAll = RoundTop | RoundBottom,
};

/// The outline of a rectangle for a corner radius and a set of RoundFlag values.
using ShapeFunction = std::function<QPainterPath(const QRect &rect, int radius, int roundFlags)>;

/// States that are not to choose a suffix.
struct ZDrawStateIgnoreOptions
{
    bool disable = false;
    bool down = false;
    bool hover = false;
    bool focus = false;
};

struct ZDrawBackGroundExArgs
{
    int roundFlags = RoundAll;
    int radius = -1;     ///< Negative: the class's own radius.
    double opacity = -1; ///< Negative: opaque.
    ShapeFunction shape; ///< Empty: getBoundPath.
    bool squareWhenMaximized = false;
    QColor defaultBackground; ///< Used when the theme has no background for the class.
    QColor defaultBorder;     ///< Used when the theme has no border for the class.
    ZDrawStateIgnoreOptions ignoredStates;
};

struct ZDrawTextColorArgs
{
    ZDrawStateIgnoreOptions ignoredStates;
    QColor defaultColor; ///< Used when the theme has no colour; invalid: the option's palette.
};

/// The shadow of the box that is left when `margin` is taken off each side of `rect`.
struct ZDrawShadowArgs
{
    int radius = 0;
    int blur = 0;
    int offsetX = 0;
    int offsetY = 0;
    int margin = 0;
    int spread = 0;
    QRect rect;
    QColor color;
};

// Theme values. A property with a state suffix falls back to the plain property, unless `stateFallBack` is false.

bool isDarkSkin();
bool hasThemeClass(const QString &themeClass);
/// A named colour of the theme's palette, such as "accent" or "text-secondary".
QColor paletteColor(const QString &name);
QColor getColorFromTheme(const QString &themeClass, const QString &property, const QColor &defaultColor = {},
                         bool stateFallBack = true);
/// A colour or a gradient; Qt::NoBrush when the theme has neither.
QBrush getBrushFromTheme(const QString &themeClass, const QString &property, const QBrush &defaultBrush = {},
                         bool stateFallBack = true);
/// A plain colour is answered as a gradient of that one colour.
QGradient getGradientFromTheme(const QString &themeClass, const QString &property,
                               const QGradient &defaultGradient = {});
int getHintFromTheme(const QString &themeClass, const QString &property, int defaultValue = 0);
/// A font of the theme comes with its pixel size already scaled for the display; the default is not scaled.
QFont getFontFromTheme(const QString &themeClass, const QString &property, const QFont &defaultFont = {},
                       bool bold = false, bool italic = false, bool underline = false);
/// As getFontFromTheme, but a default font that has a pixel size of its own is scaled too.
QFont getFontFromThemeWithDpi(const QString &themeClass, const QString &property, const QFont &defaultFont = {},
                              bool bold = false);
QImage getImageFromTheme(const QString &themeClass, const QString &property, const QImage &defaultImage = {});
/// The image at the display scale, which is rounded to `scaleStep` and kept between the two limits.
QImage getAutoScaledImageFromTheme(const QString &themeClass, const QString &property,
                                   Qt::AspectRatioMode aspectMode = Qt::KeepAspectRatio, double minimumScale = 1.0,
                                   double maximumScale = 2.25, double scaleStep = 0.25);
/// The application's palette with the class's "background" and "text" put in.
QPalette getPaletteFromTheme(const QString &themeClass);
/// Gives the widget the colours of its theme class, now and after every change of theme.
void setWidgetPaletteFromTheme(QWidget *widget);

/// Appends "-disable", "-down" (sunken, on or selected), "-hover" or "-focus": the first that applies.
QString attachPropState(const QString &property, QStyle::State state, const ZDrawStateIgnoreOptions &ignored = {});
QString attachPropState(const QString &property, const QStyleOption *option,
                        const ZDrawStateIgnoreOptions &ignored = {});

/// The ObjectThemeClassName property; else the default when there is one; else the object's class name, or that of its
/// nearest base class when only that is in the theme.
QString getObjectThemeClassName(const QObject *object, const QString &defaultClass = {});
/// As getObjectThemeClassName, but answers `unthemedClass`, when given, for a class that the theme lacks.
QString findObjectThemeClassName(const QObject *object, const QString &defaultClass = {},
                                 const QString &unthemedClass = {});

// Drawing

QPainterPath getBoundPath(const QRect &rect, int radius, int roundFlags);
/// The concave fillet that lies outside one corner of the rectangle and joins its side to the line it stands on.
QPainterPath getOutterCornerArcPath(const QRect &rect, int radius, Qt::Corner corner);

/// The class's "background" and "border" for the option's state.
void drawBackGround(QPainter *painter, const QRect &rect, const QString &themeClass, const QStyleOption *option,
                    const ZDrawBackGroundExArgs &args = {});
/// A filled box with a thin outline; an invalid colour draws none.
void drawBackGroundPlus(QPainter *painter, const QRect &rect, const QBrush &brush, const QColor &border, int radius,
                        int roundFlags = RoundAll);
/// A border inside the rectangle. An empty property is "border"; a negative width or an invalid colour is the theme's.
void drawBorder(QPainter *painter, const QRect &rect, const QString &themeClass, const QStyleOption *option,
                int roundFlags, int radius, double opacity = -1, const QString &property = {},
                const ShapeFunction &shape = {}, int width = -1, const QColor &color = {});
/// The keyboard focus frame, when the option has the focus. An empty property is "border-focus".
void drawFocusBorder(QPainter *painter, const QRect &rect, const QString &themeClass, const QStyleOption *option,
                     int roundFlags, int radius, const ShapeFunction &shape = {}, const QString &property = {},
                     int inset = 0);
/// A valid `color` replaces the theme's, a positive `opacity` thins it, and a text that does not fit fades out over the
/// last `fadeWidth` pixels.
void drawText(QPainter *painter, const QRect &rect, const QString &text, int flags, const QFont &font,
              const QString &themeClass, const QStyleOption *option, Qt::TextElideMode elideMode = Qt::ElideNone,
              const QString &property = Prop_Text, const ZDrawTextColorArgs &colorArgs = {}, const QColor &color = {},
              double opacity = 0, int fadeWidth = 0);
/// The icon's form for the option's state, centred; in the "icon" colour of `themeClass` when one is named.
void drawIcon(QPainter *painter, const QRect &rect, const QIcon &icon, const QStyleOption *option,
              bool followState = true, const QString &themeClass = {});

void drawShadowBorder(QPainter *painter, const ZDrawShadowArgs &args);
/// The class's shadow, in the margins of the rectangle.
void drawShadowBorder(QPainter *painter, const QString &themeClass, const QRect &rect, const QMargins &margins);
/// Draws what `paint` draws inside the rectangle, on top of the shadow that the class gives its shape.
void drawShadowPixmap(QPainter *painter, const QString &themeClass, const QRect &rect,
                      const std::function<void(QPainter *)> &paint);

// Icons. They are drawn at any size, and follow a change of theme without being loaded again.

/// `names` is one name, or the normal, hover, pressed and disabled names joined by ';'. The icon takes the colour
/// group of its owner. All icons are scalable, so `dimension` changes nothing. A name that does not resolve is logged,
/// and without its normal name the icon is null.
QIcon loadIcon(const QString &names, const QObject *owner = nullptr, int dimension = -1);
inline QIcon loadIcon(const char *names, const QObject *owner = nullptr, int dimension = -1)
{
    return loadIcon(QString::fromUtf8(names), owner, dimension);
}
/// The file-type icon of a file; the generic one for an unknown type.
QIcon loadIcon(const QFileInfo &file, bool large, bool filled);
/// Whether loadIcon resolves the name; for names that come from outside.
bool hasIcon(const QString &name);
/// Paints the icon centred in `rect`. An icon drawn as a strip of square animation frames, side by side, paints its
/// first frame, where QIcon::paint would squeeze the whole strip into the square.
void paintIconFrame(QPainter *painter, const QIcon &icon, const QRect &rect, QIcon::Mode mode = QIcon::Normal,
                    QIcon::State state = QIcon::Off);
/// The icon's picture for `widget` to show at `size`, drawn at the device pixels of the widget's screen: a picture of
/// the logical size would show enlarged and blurred where the toolkit scales. Without a widget, the application's
/// ratio holds.
QPixmap iconPixmap(const QIcon &icon, const QSize &size, const QWidget *widget);
/// For a widget that will paint `icon` at `size` device pixels when it is first shown: the picture is drawn meanwhile
/// on another thread, and that paint takes it. Does nothing for an icon that is not the theme's.
void prepareIcon(const QIcon &icon, const QSize &size);
/// `type` is an application name ("ardo", "pdf"), a suffix or "other". One scalable picture serves every form, and an
/// unknown type gets the generic one.
QIcon loadFileIconByType(const QString &type, bool large = false, bool filled = true);
QIcon loadFileIconBySuffix(const QString &suffix, bool large = false, bool filled = true);
/// Null when there is no such file.
QIcon loadFullPathIcon(const QString &path);
/// A window icon in all usual sizes: the file, or, for ":/icons/NAME.ico", the themed icon NAME.
QIcon loadIcoIcon(const QString &path);
/// The list of the normal, hover, pressed and disabled forms of a name.
QString completeIconName(const QString &name);
/// Drops the cached pictures of the names.
void removeIcon(const QString &names);
/// The icon's shape in one colour.
QIcon bindIconStyleColor(const QIcon &icon, const QColor &color);
/// The icon's shape in the "icon" colour of a theme class.
QIcon bindIconStyleColor(const QIcon &icon, const QString &themeClass);
inline QIcon bindIconStyleColor(const QIcon &icon, const char *themeClass)
{
    return bindIconStyleColor(icon, QString::fromUtf8(themeClass));
}
/// The icon's shape in the colour that the theme gives another icon.
QIcon bindIconStyleColorByIconName(const QIcon &icon, const QString &iconName);
/// Plain icons that are loaded for the object or its descendants take the "icon" colour of the theme class `group`
/// (empty: the object's own class).
void regIconColorGroup(QObject *object, const QString &group = {});
/// The group that the object or its nearest ancestor was registered with.
QString iconColorGroup(const QObject *object);

// Widgets

/// Names the module that a widget belongs to, for tools that inspect the interface.
void regUISurface(QWidget *widget, const QString &name);
/// As regUISurface, for a surface that always shows a plain background.
void regCleanSurface(QWidget *widget, const QString &name);
/// Lets a menu that is not shown yet have rounded corners, where the desktop can show them.
void attachMenuShadowBorder(QWidget *menu, bool attach = true);
/// Sets the margins and the spacing to 0.
void resetLayout(QLayout *layout);
/// X11 has no general way to blur what lies behind a window.
constexpr bool isGaussianBlurEffectAvailable()
{
    return false;
}

} // namespace ZDrawHelper
