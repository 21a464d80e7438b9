#include "zdrawhelper.h"

#include "zlitestyle.h"
#include "zthemeloader.h"

#include <QLayout>
#include <QStyleOption>
#include <QWidget>

namespace ZDrawHelper {
namespace {

constexpr char SurfaceNameProperty[] = "uiSurfaceName";
constexpr char FollowsThemeProperty[] = "paletteFollowsTheme";

const ZTheme &theme()
{
    return ZThemeLoader::instance()->theme();
}

/// A palette that sets only the roles for which the class has a colour.
QPalette classColors(const QString &themeClass)
{
    QPalette palette;
    if (const QColor background = getColorFromTheme(themeClass, Prop_Background); background.isValid())
        palette.setColor(QPalette::Window, background);
    if (const QColor text = getColorFromTheme(themeClass, Prop_Text); text.isValid()) {
        const QColor disabled = getColorFromTheme(themeClass, "text-disable", paletteColor("text-disabled"), false);
        for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
            palette.setColor(role, text);
            palette.setColor(QPalette::Disabled, role, disabled);
        }
    }
    return palette;
}

} // namespace

bool isDarkSkin()
{
    return theme().isDark();
}

bool hasThemeClass(const QString &themeClass)
{
    return theme().hasClass(themeClass);
}

QColor paletteColor(const QString &name)
{
    return theme().paletteColor(name);
}

QColor getColorFromTheme(const QString &themeClass, const QString &property, const QColor &defaultColor,
                         bool stateFallBack)
{
    const std::optional<QBrush> brush = theme().value(themeClass, property, stateFallBack).brush;
    if (!brush)
        return defaultColor;
    return brush->gradient() ? brush->gradient()->stops().constFirst().second : brush->color();
}

QBrush getBrushFromTheme(const QString &themeClass, const QString &property, const QBrush &defaultBrush,
                         bool stateFallBack)
{
    return theme().value(themeClass, property, stateFallBack).brush.value_or(defaultBrush);
}

QGradient getGradientFromTheme(const QString &themeClass, const QString &property, const QGradient &defaultGradient)
{
    const std::optional<QBrush> brush = theme().value(themeClass, property).brush;
    if (!brush)
        return defaultGradient;
    if (brush->gradient())
        return *brush->gradient();
    QLinearGradient flat(0, 0, 0, 1);
    flat.setCoordinateMode(QGradient::ObjectBoundingMode);
    flat.setStops({{0, brush->color()}, {1, brush->color()}});
    return std::move(flat);
}

int getHintFromTheme(const QString &themeClass, const QString &property, int defaultValue)
{
    return theme().value(themeClass, property).number.value_or(defaultValue);
}

QFont getFontFromTheme(const QString &themeClass, const QString &property, const QFont &defaultFont, bool bold,
                       bool italic, bool underline)
{
    QFont font = defaultFont;
    if (const auto themed = theme().value(themeClass, property).font) {
        font = ZThemeLoader::instance()->defaultFont();
        font.setPixelSize(qRound(ZLiteStyle::uiFontDpiScaled(themed->pixelSize)));
        font.setWeight(themed->weight);
        font.setItalic(themed->italic);
    }
    if (bold)
        font.setBold(true);
    if (italic)
        font.setItalic(true);
    if (underline)
        font.setUnderline(true);
    return font;
}

QFont getFontFromThemeWithDpi(const QString &themeClass, const QString &property, const QFont &defaultFont, bool bold)
{
    QFont scaledDefault = defaultFont;
    if ((defaultFont.resolve() & QFont::SizeResolved) && defaultFont.pixelSize() > 0)
        scaledDefault.setPixelSize(qRound(ZLiteStyle::uiFontDpiScaled(defaultFont.pixelSize())));
    return getFontFromTheme(themeClass, property, scaledDefault, bold);
}

QImage getImageFromTheme(const QString &themeClass, const QString &property, const QImage &defaultImage)
{
    const std::optional<QString> file = theme().value(themeClass, property).picture;
    if (!file)
        return defaultImage;
    // QPixmap keeps what it has read in its cache.
    const QPixmap picture(file->startsWith(':') ? *file : theme().folder() + '/' + *file);
    return picture.isNull() ? defaultImage : picture.toImage();
}

QImage getAutoScaledImageFromTheme(const QString &themeClass, const QString &property, Qt::AspectRatioMode aspectMode,
                                   double minimumScale, double maximumScale, double scaleStep)
{
    QImage image = getImageFromTheme(themeClass, property);
    if (image.isNull())
        return image;
    const double stepped = scaleStep > 0 ? qRound(ZLiteStyle::dpi() / scaleStep) * scaleStep : ZLiteStyle::dpi();
    return image.scaled(image.size() * qBound(minimumScale, stepped, maximumScale), aspectMode,
                        Qt::SmoothTransformation);
}

QPalette getPaletteFromTheme(const QString &themeClass)
{
    return classColors(themeClass).resolve(ZThemeLoader::instance()->palette());
}

void setWidgetPaletteFromTheme(QWidget *widget)
{
    if (!widget)
        return;
    const auto apply = [widget] { widget->setPalette(classColors(getObjectThemeClassName(widget))); };
    apply();
    if (!widget->property(FollowsThemeProperty).toBool()) {
        widget->setProperty(FollowsThemeProperty, true);
        QObject::connect(ZThemeLoader::instance(), &ZThemeLoader::themeChanged, widget, apply);
    }
}

QString attachPropState(const QString &property, QStyle::State state, const ZDrawStateIgnoreOptions &ignored)
{
    if (!ignored.disable && !(state & QStyle::State_Enabled))
        return property + "-disable";
    if (!ignored.down && (state & (QStyle::State_Sunken | QStyle::State_On | QStyle::State_Selected)))
        return property + "-down";
    if (!ignored.hover && (state & QStyle::State_MouseOver))
        return property + "-hover";
    if (!ignored.focus && (state & QStyle::State_HasFocus))
        return property + "-focus";
    return property;
}

QString attachPropState(const QString &property, const QStyleOption *option, const ZDrawStateIgnoreOptions &ignored)
{
    return option ? attachPropState(property, option->state, ignored) : property;
}

QString getObjectThemeClassName(const QObject *object, const QString &defaultClass)
{
    if (!object)
        return defaultClass;
    if (QString named = object->property(ObjectThemeClassName).toString(); !named.isEmpty())
        return named;
    if (!defaultClass.isEmpty())
        return defaultClass;
    for (const QMetaObject *meta = object->metaObject(); meta; meta = meta->superClass()) {
        if (hasThemeClass(meta->className()))
            return meta->className();
    }
    return object->metaObject()->className();
}

QString findObjectThemeClassName(const QObject *object, const QString &defaultClass, const QString &unthemedClass)
{
    const QString found = getObjectThemeClassName(object, defaultClass);
    return unthemedClass.isEmpty() || hasThemeClass(found) ? found : unthemedClass;
}

void regUISurface(QWidget *widget, const QString &name)
{
    if (widget)
        widget->setProperty(SurfaceNameProperty, name);
}

void regCleanSurface(QWidget *widget, const QString &name)
{
    regUISurface(widget, name);
    if (widget && !widget->testAttribute(Qt::WA_TranslucentBackground))
        widget->setAutoFillBackground(true);
}

void attachMenuShadowBorder(QWidget *menu, bool attach)
{
    // The visual of a window is chosen when it is created.
    if (menu && !menu->testAttribute(Qt::WA_WState_Created))
        menu->setAttribute(Qt::WA_TranslucentBackground, attach && ZLiteStyle::supportsTranslucentWindows());
}

void resetLayout(QLayout *layout)
{
    if (!layout)
        return;
    layout->setContentsMargins({});
    layout->setSpacing(0);
}

} // namespace ZDrawHelper
