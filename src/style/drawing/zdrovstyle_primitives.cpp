/*
 * Paints tool tips, drop indicators, menu panels and splitter handles from theme colours, and
 * adjusts the palette used for disabled icons. drawPrimitive is the entry for the first three: it
 * picks out four elements and leaves the rest to ZLiteStyle. The menu panel is the involved case,
 * since its shadow may come from a graphics effect on the widget or from the theme, and the panel
 * must shrink to leave room for it. Splitter handles and icon pixmaps have their own entry points
 * and share no state with the rest.
 */
#include "drawing_p.h"

#include "dozovov/core/inputaids.h"
#include "dozovov/theme/zliteui.h"
#include "dozovov/theme/zstylization.h"

#include <QApplication>
#include <QGraphicsEffect>

using namespace drawing;
using namespace ZDrawHelper;

namespace {

constexpr int HairlineHandleThickness = 2;

void drawToolTipPanel(const QStyleOption *option, QPainter *painter)
{
    const QString themeClass = QStringLiteral("ZTipWidget");
    const QColor border = getColorFromTheme(themeClass, Prop_Border);
    painter->setPen(border);
    painter->setBrush(getGradientFromTheme(themeClass, Prop_Background, QLinearGradient()));
    // A one-pixel pen draws the right and bottom lines one pixel beyond the given size, so the
    // rectangle is made smaller to keep the outline inside.
    painter->drawRect(option->rect.adjusted(0, 0, -1, -1));

    // This outline runs one pixel outside the tip on all sides: for a tip covering columns 0 to 99
    // it lies on columns -1 and 100.
    const QRect halo = option->rect.adjusted(-1, -1, 0, 0);
    painter->setBrush(Qt::NoBrush);
    // White goes down first and the border colour over it at half opacity, so the halo is an even
    // mix of the two whatever lies beneath.
    painter->setPen(Qt::white);
    painter->drawRect(halo);
    painter->setPen(border);
    painter->setOpacity(0.5);
    painter->drawRect(halo);
}

// The widget must have a graphics effect; drawPanelMenu checks this before calling. Each margin is
// the distance between the widget's edge and the edge of the effect's bounding rectangle.
QMargins effectMargins(const QWidget *widget)
{
    const QRect own = widget->rect();
    const QRect effect = widget->graphicsEffect()->boundingRect().toRect();
    return {qAbs(effect.left() - own.left()), qAbs(effect.top() - own.top()), qAbs(own.right() - effect.right()),
            qAbs(own.bottom() - effect.bottom())};
}

QMargins themeShadowMargins(const QString &themeClass)
{
    const int blur = hasThemeClass(themeClass) ? scaledHint(themeClass, Prop_Shadow_Blur) : 0;
    if (blur <= 0)
        return {};
    const int x = getHintFromTheme(themeClass, Prop_Shadow + "-X");
    const int y = getHintFromTheme(themeClass, Prop_Shadow + "-Y");
    // The offset moves the shadow, so the side it moves away from needs less room. Blur 10 with X
    // 0 and Y 4 gives 10 left, 6 top, 10 right and 14 bottom; an offset larger than the blur gives
    // 0, not a negative margin.
    return {qMax(0, blur - x), qMax(0, blur - y), qMax(0, blur + x), qMax(0, blur + y)};
}

// Looks in the widget's own theme class, then in the general splitter class, and last uses the
// fixed blue.
QColor splitterHoverColor(const QString &themeClass)
{
    const QColor own = getColorFromTheme(themeClass, Prop_SplitterHoverColor);
    return own.isValid() ? own : getColorFromTheme("QSplitterHandle", Prop_SplitterHoverColor, QColor("#1E5FC7"));
}

} // namespace

void ZDrovStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                               const QWidget *widget) const
{
    switch (element) {
    // Returning here keeps the base class from painting a frame over the menu panel.
    case PE_FrameMenu:
        return;
    case PE_PanelTipLabel:
        return drawToolTipPanel(option, painter);
    case PE_IndicatorItemViewItemDrop:
        return drawIndicatorItemViewItemDrop(option, painter, widget);
    case PE_PanelMenu:
        return drawPanelMenu(option, painter, widget);
    default:
        return ZLiteStyle::drawPrimitive(element, option, painter, widget);
    }
}

void ZDrovStyle::drawIndicatorItemViewItemDrop(const QStyleOption *option, QPainter *painter, const QWidget *) const
{
    // Grows the rectangle by one unit upwards and two downwards, so an indicator of height 0
    // between two items still shows as a bar 3 units high.
    painter->fillRect(option->rect.adjusted(0, -scaled(1), 0, scaled(2)),
                      getColorFromTheme("ZDrovIndicatorViewItemDrop", Prop_Background, Qt::cyan));
}

void ZDrovStyle::drawPanelMenu(const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    if (!option || !painter)
        return;
    // Lite menus are painted elsewhere and leave before any of the shadow handling below.
    if (qApp && styleHint(SH_LiteMenu, option, widget))
        return drawPrimitive_MenuPanel(option, painter, widget);
    if (!widget || widget->property(ZLiteUi::Prop_UseLegacyQtStyle).toBool())
        return;

    const PainterScope scope(painter);
    const bool hasEffect = widget->graphicsEffect() && widget->graphicsEffect()->isEnabled();
    // An enabled effect determines the margins itself; otherwise they come from the theme's shadow
    // hints, and are empty when the theme has no blur.
    QRect panel =
        option->rect - (hasEffect ? effectMargins(widget) : themeShadowMargins(getObjectThemeClassName(widget)));
    // Margins can use up a small menu: 10 on each side of a 20 by 20 rectangle leaves width 0. The
    // panel then takes the whole rectangle, which also rules out the shadow branch below.
    if (!panel.isValid())
        panel = option->rect;

    const auto drawPanel = [&](QPainter *target) { drawThemedBackground(target, panel, menuStyleClassName(), option); };
    // A theme shadow is painted only if room was reserved for it and no effect is active. This
    // test comes first, so the stylization colour applies only to menus without a theme shadow.
    if (panel != option->rect && !hasEffect)
        drawShadowPixmap(painter, menuStyleClassName(), option->rect, drawPanel);
    else if (ZStylization::getStylizationStatus(ZStylization::MenuKind, this))
        painter->fillRect(panel, ZStylization::convertStylizationColor(ZStylization::MenuBackgroundRole, widget,
                                                                       State_None, Qt::transparent));
    else
        drawPanel(painter);
}

void ZDrovStyle::drawControl_Splitter(const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    const QString themeClass = getObjectThemeClassName(widget);
    QColor color = option->palette.color(QPalette::Window);
    if (dozovov::isTouchSupportEnabled() && (option->state & (State_MouseOver | State_Sunken)))
        color = splitterHoverColor(themeClass);
    else if (!themeClass.isEmpty())
        color = getColorFromTheme(themeClass, Prop_Background, color);

    // The handle of a horizontal splitter stands upright.
    const bool upright = option->state & State_Horizontal;
    // A widget without this property yields 0, so the handle keeps its full length. The inset
    // shortens the handle's ends, not its thickness.
    const int inset = widget ? widget->property("displayMargin").toInt() : 0;
    QRect rect = upright ? option->rect.adjusted(0, inset, 0, -inset) : option->rect.adjusted(inset, 0, -inset, 0);
    // At a scale of exactly 1, a handle 2 pixels thick is painted 1 pixel thick: columns 10 and 11
    // become column 10 alone, and a flat handle keeps its top row.
    if (qFuzzyCompare(dpi(), 1.0) && (upright ? rect.width() : rect.height()) == HairlineHandleThickness)
        rect.setBottomRight(upright ? rect.bottomLeft() : rect.topRight());
    painter->fillRect(rect, color.isValid() ? QBrush(color) : option->palette.window());
}

QPixmap ZDrovStyle::generatedIconPixmap(QIcon::Mode mode, const QPixmap &pixmap, const QStyleOption *option) const
{
    if (mode == QIcon::Selected)
        return pixmap;
    // Modes other than Selected and Disabled go straight to QProxyStyle, past any handling in
    // ZLiteStyle.
    if (mode != QIcon::Disabled)
        return QProxyStyle::generatedIconPixmap(mode, pixmap, option);

    // The option is const, so the palette is changed in a copy. Only the plain QStyleOption part
    // is copied, which includes the palette; a null option gives a default one.
    QStyleOption themed = option ? *option : QStyleOption();
    const QColor window = themed.palette.color(QPalette::Disabled, QPalette::Window);
    // Qt's common style tints disabled icons with this palette colour, so replacing it is enough
    // to theme them. The old colour stays when the theme names none.
    themed.palette.setColor(QPalette::Disabled, QPalette::Window,
                            getColorFromTheme("ZDrovApplication", "icon-disable", window));
    return QProxyStyle::generatedIconPixmap(mode, pixmap, &themed);
}
