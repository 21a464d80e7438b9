/*
 * Paints the themed parts of widgets on a painter that the caller owns: backgrounds, borders,
 * focus rings, text, icons and shadows. Values given by the caller generally win, and the rest are
 * looked up by theme class, often with the state of the style option attached to the property
 * name. Shapes are filled rather than stroked, so a border is a ring between two outlines, which
 * come from getBoundPath or from the caller's ShapeFunction. FillScope, or a save and restore
 * pair, gives the painter back with its former pen, opacity and hints.
 */
#include "zdrawhelper.h"

#include "zlitestyle.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOption>

// Qt's own blur, which its graphics effects use.
QT_BEGIN_NAMESPACE
Q_WIDGETS_EXPORT void qt_blurImage(QImage &image, qreal radius, bool quality, int transposed);
QT_END_NAMESPACE

namespace ZDrawHelper {
namespace {

constexpr int DefaultShadowBlur = 8;

/// Saves the painter for a scope in which it fills shapes smoothly.
class FillScope
{
public:
    // A negative opacity leaves the painter's own alone, while 0 counts and makes the fills
    // invisible. The value multiplies what is set: 0.5 on a painter already at 0.5 gives 0.25.
    explicit FillScope(QPainter *painter, double opacity = -1)
        : m_painter(painter)
    {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        if (opacity >= 0)
            painter->setOpacity(painter->opacity() * opacity);
    }
    ~FillScope() { m_painter->restore(); }
    Q_DISABLE_COPY(FillScope)

private:
    QPainter *m_painter;
};

// Takes the amount off all four sides, so 2 turns a width of 100 into 96. A negative amount grows
// the rectangle, which the outer shadow layers rely on.
QRect shrunk(const QRect &rect, int by)
{
    return rect.adjusted(by, by, -by, -by);
}

QPainterPath outline(const ShapeFunction &shape, const QRect &rect, int radius, int roundFlags)
{
    return shape ? shape(rect, radius, roundFlags) : getBoundPath(rect, radius, roundFlags);
}

// The ring lies wholly inside the rectangle. Its inner radius is smaller by the width, 8 becoming
// 6 for a width of 2, so that the band stays equally thick round the corners. When the width
// leaves no room inside, the default inner outline is empty and the whole shape is filled.
void fillRing(QPainter *painter, const QRect &rect, const QColor &color, int width, int radius, int roundFlags,
              const ShapeFunction &shape)
{
    if (!color.isValid() || color.alpha() == 0 || width <= 0)
        return;
    QPainterPath ring = outline(shape, rect, radius, roundFlags);
    ring.addPath(outline(shape, shrunk(rect, width), qMax(0, radius - width), roundFlags));
    // A shape function may return a path set to winding fill, under which an inner outline running
    // the same way round would be filled as well.
    ring.setFillRule(Qt::OddEvenFill);
    painter->fillPath(ring, color);
}

// The default is scaled like a hint from the theme, so callers must pass it unscaled.
int scaledHint(const QString &themeClass, const QString &property, int defaultValue)
{
    return ZLiteStyle::scaled(getHintFromTheme(themeClass, property, defaultValue));
}

QColor shadowColor(const QString &themeClass)
{
    return getColorFromTheme(themeClass, Prop_Shadow, paletteColor("shadow"));
}

QPoint shadowOffset(const QString &themeClass)
{
    return {scaledHint(themeClass, Prop_Shadow + "-X", 0), scaledHint(themeClass, Prop_Shadow + "-Y", 0)};
}

/// A pen that thins out over the last pixels of the rectangle in reading direction.
QPen fadingPen(const QRect &rect, int fadeWidth, const QColor &color, bool rightToLeft)
{
    // QRect::right() is the last pixel inside, hence the 1. With left 0, width 100 and a fade of
    // 20 the gradient runs from 80 to 100, or from 20 to 0 when reading right to left. Before its
    // start the text keeps the full colour.
    const int end = rightToLeft ? rect.left() : rect.right() + 1;
    QLinearGradient gradient(rightToLeft ? end + fadeWidth : end - fadeWidth, 0, end, 0);
    QColor clear = color;
    clear.setAlpha(0);
    gradient.setStops({{0, color}, {1, clear}});
    return QPen(gradient, 1);
}

// The order of the tests ranks the states: disabled beats pressed or checked, which beats hover.
// Without an option the icon is drawn as normal.
QIcon::Mode iconMode(const QStyleOption *option)
{
    if (!option)
        return QIcon::Normal;
    if (!(option->state & QStyle::State_Enabled))
        return QIcon::Disabled;
    if (option->state & (QStyle::State_Sunken | QStyle::State_On))
        return QIcon::Selected;
    return option->state & QStyle::State_MouseOver ? QIcon::Active : QIcon::Normal;
}

} // namespace

// Walks the corners clockwise from the top left, and the arcs and points are joined by straight
// sides. An invalid rectangle gives an empty path, and a negative radius counts as 0.
QPainterPath getBoundPath(const QRect &rect, int radius, int roundFlags)
{
    QPainterPath path;
    if (!rect.isValid())
        return path;
    // The right and bottom of a QRectF are left plus width and top plus height, so the outline
    // takes in the last pixel column and row.
    const QRectF r(rect);
    // Two round corners share a side; a single one may take all of it.
    const auto both = [roundFlags](int pair) { return (roundFlags & pair) == pair; };
    // In a rectangle 100 wide and 20 high, a radius of 15 is cut to 10 if both left corners are
    // round, but stays 15 if only the top left one is.
    const qreal widthLimit = r.width() / (both(RoundTop) || both(RoundBottom) ? 2 : 1);
    const qreal heightLimit = r.height() / (both(RoundLeft) || both(RoundRight) ? 2 : 1);
    const qreal diameter = 2 * qBound(0.0, qreal(radius), qMin(widthLimit, heightLimit));

    // The box is the square around the corner's circle, and the arc turns clockwise by 90 degrees
    // from the start angle. The first corner has to move to its starting point, as drawing there
    // would add a line from the origin. A square corner uses the point alone.
    const auto corner = [&](RoundFlag flag, const QPointF &point, qreal left, qreal top, int startAngle) {
        const QRectF box(left, top, diameter, diameter);
        const bool round = (roundFlags & flag) && diameter > 0;
        if (path.elementCount() == 0)
            round ? path.arcMoveTo(box, startAngle) : path.moveTo(point);
        round ? path.arcTo(box, startAngle, -90) : path.lineTo(point);
    };
    corner(RoundTopLeft, r.topLeft(), r.left(), r.top(), 180);
    corner(RoundTopRight, r.topRight(), r.right() - diameter, r.top(), 90);
    corner(RoundBottomRight, r.bottomRight(), r.right() - diameter, r.bottom() - diameter, 0);
    corner(RoundBottomLeft, r.bottomLeft(), r.left(), r.bottom() - diameter, 270);
    path.closeSubpath();
    return path;
}

// Gives the piece between a side of the rectangle and a curve that flares away from it. It lies
// outside the left or right edge but within the height: a radius of 8 at the bottom right reaches
// 8 beyond the edge and 8 up from the bottom.
QPainterPath getOutterCornerArcPath(const QRect &rect, int radius, Qt::Corner corner)
{
    if (radius <= 0)
        return {};
    // The fillet of a bottom right corner at the origin, mirrored into place.
    QPainterPath fillet;
    // An empty path starts at the origin, here the corner itself. The line goes up by the radius,
    // then the arc, centred at (radius, -radius), bends towards the corner and ends at (radius,
    // 0).
    fillet.lineTo(0, -radius);
    fillet.arcTo(0, -2 * radius, 2 * radius, 2 * radius, 180, 90);
    fillet.closeSubpath();

    const bool right = corner == Qt::TopRightCorner || corner == Qt::BottomRightCorner;
    const bool bottom = corner == Qt::BottomLeftCorner || corner == Qt::BottomRightCorner;
    const QRectF r(rect);
    return QTransform(right ? 1 : -1, 0, 0, bottom ? 1 : -1, right ? r.right() : r.left(),
                      bottom ? r.bottom() : r.top())
        .map(fillet);
}

void drawBackGround(QPainter *painter, const QRect &rect, const QString &themeClass, const QStyleOption *option,
                    const ZDrawBackGroundExArgs &args)
{
    if (!painter || !rect.isValid())
        return;
    // A radius of 0 from the caller is kept and means square corners; only a negative one asks the
    // theme. The caller's radius is not scaled here, the theme's is.
    const int radius = args.radius >= 0 ? args.radius : scaledHint(themeClass, Prop_BorderRadius, 0);
    const int roundFlags = args.squareWhenMaximized ? RoundNone : args.roundFlags;
    // An invalid default becomes a brush without a pattern, which fills nothing. A brush built
    // from the invalid colour would be a solid one.
    const QBrush background =
        getBrushFromTheme(themeClass, attachPropState(Prop_Background, option, args.ignoredStates),
                          args.defaultBackground.isValid() ? args.defaultBackground : QBrush());
    const QColor border =
        getColorFromTheme(themeClass, attachPropState(Prop_Border, option, args.ignoredStates), args.defaultBorder);

    const FillScope scope(painter, args.opacity);
    if (radius == 0 && !args.shape)
        painter->fillRect(rect, background);
    else
        painter->fillPath(outline(args.shape, rect, radius, roundFlags), background);
    // The ring covers the outer rim of the same shape, so it has to follow the fill, which would
    // otherwise paint over it.
    fillRing(painter, rect, border, scaledHint(themeClass, Prop_BorderWidth, 1), radius, roundFlags, args.shape);
}

// Takes finished colours and an unscaled-by-us radius, and asks the theme for nothing. An invalid
// or fully transparent border colour leaves just the fill.
void drawBackGroundPlus(QPainter *painter, const QRect &rect, const QBrush &brush, const QColor &border, int radius,
                        int roundFlags)
{
    const FillScope scope(painter);
    painter->fillPath(getBoundPath(rect, radius, roundFlags), brush);
    fillRing(painter, rect, border, ZLiteStyle::scaled(1), radius, roundFlags, {});
}

// A valid colour and a width of 0 or more replace the theme's, and a width of 0 draws no border.
// The radius is not looked up, unlike in drawBackGround: with the default outline a negative one
// gives square corners.
void drawBorder(QPainter *painter, const QRect &rect, const QString &themeClass, const QStyleOption *option,
                int roundFlags, int radius, double opacity, const QString &property, const ShapeFunction &shape,
                int width, const QColor &color)
{
    const QString stateProperty = attachPropState(property.isEmpty() ? Prop_Border : property, option);
    const FillScope scope(painter, opacity);
    fillRing(painter, rect, color.isValid() ? color : getColorFromTheme(themeClass, stateProperty),
             width >= 0 ? width : scaledHint(themeClass, Prop_BorderWidth, 1), radius, roundFlags, shape);
}

void drawFocusBorder(QPainter *painter, const QRect &rect, const QString &themeClass, const QStyleOption *option,
                     int roundFlags, int radius, const ShapeFunction &shape, const QString &property, int inset)
{
    // Without an option the ring is drawn regardless, so such callers must check the focus
    // themselves.
    if (option && !(option->state & QStyle::State_HasFocus))
        return;
    const QColor color =
        getColorFromTheme(themeClass, property.isEmpty() ? "border-focus" : property, paletteColor("focus"), false);
    const FillScope scope(painter);
    fillRing(painter, shrunk(rect, inset), color, ZLiteStyle::scaled(FocusRingWidth), radius, roundFlags, shape);
}

void drawText(QPainter *painter, const QRect &rect, const QString &text, int flags, const QFont &font,
              const QString &themeClass, const QStyleOption *option, Qt::TextElideMode elideMode,
              const QString &property, const ZDrawTextColorArgs &colorArgs, const QColor &color, double opacity,
              int fadeWidth)
{
    if (text.isEmpty() || !rect.isValid())
        return;
    // The ink is the caller's colour, else the theme's for the current state, else the window text
    // of the option's or the application's palette.
    QColor ink = color;
    if (!ink.isValid())
        ink = getColorFromTheme(themeClass, attachPropState(property, option, colorArgs.ignoredStates),
                                colorArgs.defaultColor);
    if (!ink.isValid())
        ink = (option ? option->palette : QApplication::palette()).color(QPalette::WindowText);
    // An opacity of 0 or less leaves the ink as it is, unlike in FillScope, and one above 1 counts
    // as 1.
    if (opacity > 0)
        ink.setAlphaF(ink.alphaF() * qMin(opacity, 1.0));

    painter->save();
    painter->setFont(font);
    // Must come after setFont, because the eliding and the width test below have to measure the
    // font that is drawn.
    const QFontMetrics metrics = painter->fontMetrics();
    const QString shown = metrics.elidedText(text, elideMode, rect.width(), flags);
    // Text that was elided to fit no longer overflows, so the fade chiefly serves Qt::ElideNone:
    // text 120 wide in a rectangle of 100 gets the fading pen.
    if (fadeWidth > 0 && metrics.horizontalAdvance(shown) > rect.width())
        painter->setPen(fadingPen(rect, fadeWidth, ink, option && option->direction == Qt::RightToLeft));
    else
        painter->setPen(ink);
    painter->drawText(rect, flags, shown);
    painter->restore();
}

void drawIcon(QPainter *painter, const QRect &rect, const QIcon &icon, const QStyleOption *option, bool followState,
              const QString &themeClass)
{
    if (!rect.isValid())
        return;
    // Without a theme class the icon keeps its own colours. With followState off it is painted in
    // normal mode even for a disabled widget.
    const QIcon shown = themeClass.isEmpty() ? icon : bindIconStyleColor(icon, themeClass);
    shown.paint(painter, rect, Qt::AlignCenter, iconMode(followState ? option : nullptr));
}

// Stacked faint boxes, each a pixel larger than the last, thin out towards the edge as a blurred box does.
void drawShadowBorder(QPainter *painter, const ZDrawShadowArgs &args)
{
    // A blur of at least 1 also keeps the number of steps, by which the loop divides, above zero.
    if (args.blur <= 0 || !args.color.isValid())
        return;
    // A margin of 10 with a spread of 2 puts the box 8 inside the rectangle on each side, before
    // the offset moves it.
    const QRect box = shrunk(args.rect, args.margin - args.spread).translated(args.offsetX, args.offsetY);
    const FillScope scope(painter);
    QColor layer = args.color;
    // The fading starts inside the box, or the part that the offset uncovers would be a solid band.
    const int inset = qMax(qAbs(args.offsetX), qAbs(args.offsetY));
    // With a vertical offset of 2 and a blur of 8 there are 10 layers, from 2 inside the box to 7
    // outside. Their rest falls from 1.0 to 0.1, so an opaque colour gets an alpha of 0.15 in the
    // first layer and 0.0015 in the last.
    const int steps = inset + args.blur;
    for (int step = -inset; step < args.blur; ++step) {
        const double rest = double(args.blur - step) / steps;
        layer.setAlphaF(qMin(1.0, args.color.alphaF() * rest * rest * 1.5 / steps));
        painter->fillPath(getBoundPath(shrunk(box, -step), qMax(0, args.radius + step), RoundAll), layer);
    }
}

void drawShadowBorder(QPainter *painter, const QString &themeClass, const QRect &rect, const QMargins &margins)
{
    ZDrawShadowArgs args;
    const QPoint offset = shadowOffset(themeClass);
    args.radius = scaledHint(themeClass, Prop_BorderRadius, 0);
    // The blur is the least room that the moved box has on any side, which keeps the shadow within
    // the rectangle. Margins of 10 and a vertical offset of 2 leave 10, 12, 10 and 8, so it is 8.
    // If nothing is left, no shadow is drawn.
    args.blur = std::min({margins.left() + offset.x(), margins.top() + offset.y(), margins.right() - offset.x(),
                          margins.bottom() - offset.y()});
    args.offsetX = offset.x();
    args.offsetY = offset.y();
    args.rect = rect.marginsRemoved(margins);
    args.color = shadowColor(themeClass);
    drawShadowBorder(painter, args);
}

// Calls paint twice when there is a shadow: first into an image, whose silhouette is coloured and
// blurred, then on the real painter over the result. The callback must therefore draw the same
// thing each time, in the coordinates of the rectangle.
void drawShadowPixmap(QPainter *painter, const QString &themeClass, const QRect &rect,
                      const std::function<void(QPainter *)> &paint)
{
    const qreal ratio = painter->device()->devicePixelRatioF();
    const int blur = scaledHint(themeClass, Prop_Shadow_Blur, DefaultShadowBlur);
    if (blur > 0 && rect.isValid()) {
        QImage shadow(rect.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        shadow.setDevicePixelRatio(ratio);
        // A new QImage holds undefined pixels, which would otherwise show up in the silhouette.
        shadow.fill(Qt::transparent);
        QPainter shadowPainter(&shadow);
        shadowPainter.setRenderHints(painter->renderHints());
        // Brings the rectangle's corner to the image's origin and adds the offset: with the corner
        // at (30, 10) and an offset of (0, 2), that corner is painted at (0, 2).
        shadowPainter.translate(shadowOffset(themeClass) - rect.topLeft());
        paint(&shadowPainter);
        // The colouring must cover the whole image, so the shift has to go first. SourceIn then
        // replaces each colour by the shadow's while keeping the painted coverage.
        shadowPainter.resetTransform();
        shadowPainter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        shadowPainter.fillRect(shadow.rect(), shadowColor(themeClass));
        // The painter must let go of the image before the blur rewrites its pixels. The blur works
        // in those pixels, hence the ratio in its radius.
        shadowPainter.end();
        qt_blurImage(shadow, blur * ratio, true, 0);
        painter->drawImage(rect, shadow);
    }
    paint(painter);
}

} // namespace ZDrawHelper
