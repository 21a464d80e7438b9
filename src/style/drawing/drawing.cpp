/*
 * Helpers that the style's painting code shares: theme lookups, rectangle arithmetic, smooth fills
 * and the compositing of avatar pictures. Smooth fills change the render hints only within a
 * PainterScope, and masking works on an image of its own, so the caller's painter keeps its state
 * through both. The themed helpers turn a class name and a style option into a call of
 * ZDrawHelper.
 */
#include "drawing_p.h"

using namespace ZDrawHelper;

namespace drawing {

QString classNameOf(const QWidget *widget)
{
    return widget ? QString::fromLatin1(widget->metaObject()->className()) : QString();
}

int scaledHint(const QString &themeClass, const QString &property, int defaultValue)
{
    return ZLiteStyle::scaled(getHintFromTheme(themeClass, property, defaultValue));
}

QSize smallIconSize()
{
    return ZLiteStyle::dpiScaledSize(16, 16);
}

QRect shrunk(const QRect &rect, int by)
{
    // Each side moves inwards, so a 20 x 20 rectangle shrunk by 3 is 14 x 14; a negative value
    // grows it.
    return rect.adjusted(by, by, -by, -by);
}

QRect centeredOn(const QSize &size, const QRect &rect)
{
    QRect box(QPoint(), size);
    // A width of 16 in a rectangle from 0 to 23 lands on 4 to 19. A size larger than the rectangle
    // overhangs it on both sides.
    box.moveCenter(rect.center());
    return box;
}

QPainterPath roundedRectPath(const QRect &rect, int radius, int)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

void fillSmoothly(QPainter *painter, const QPainterPath &path, const QBrush &brush)
{
    const PainterScope scope(painter);
    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter->fillPath(path, brush);
}

void fillEllipse(QPainter *painter, const QRectF &rect, const QBrush &brush)
{
    QPainterPath path;
    path.addEllipse(rect);
    fillSmoothly(painter, path, brush);
}

void drawThemedBackground(QPainter *painter, const QRect &rect, const QString &themeClass, const QStyleOption *option,
                          const ZDrawBackGroundExArgs *args)
{
    if (hasThemeClass(themeClass))
        drawBackGround(painter, rect, themeClass, option, args ? *args : ZDrawBackGroundExArgs());
    else if (painter && rect.isValid() && !args)
        painter->fillRect(rect, option ? option->palette.color(QPalette::Window) : QColor(Qt::white));
}

void drawRoundedBackground(QPainter *painter, const QString &themeClass, const QStyleOption *option)
{
    ZDrawBackGroundExArgs args;
    // A class without the hint falls back to 0, which means square corners.
    args.radius = scaledHint(themeClass, Prop_BorderRadius);
    drawBackGround(painter, option->rect, themeClass, option, args);
}

void drawFocusRing(QPainter *painter, const QRect &rect, const QString &themeClass, const QStyleOption *option,
                   int radius, int roundFlags)
{
    // Without a positive radius the corner flags are dropped as well, so the ring is square
    // whatever the caller asked for.
    drawFocusBorder(painter, rect, themeClass, option, radius > 0 ? roundFlags : RoundNone, qMax(0, radius));
}

void drawLabel(QPainter *painter, const QRect &rect, const QString &text, Qt::Alignment alignment,
               const QString &themeClass, const QStyleOption *option, bool bold)
{
    drawText(painter, rect, text, alignment, getFontFromTheme(themeClass, Prop_Text, {}, bold), themeClass, option,
             Qt::ElideRight);
}

void paintIconInMode(QPainter *painter, const QRect &rect, const QIcon &icon, Qt::Alignment alignment, QIcon::Mode mode)
{
    // Disabled is let through without a picture of its own, because Qt can grey the normal one.
    if (mode != QIcon::Disabled && icon.availableSizes(mode, QIcon::On).isEmpty())
        mode = QIcon::Normal;
    icon.paint(painter, rect, alignment, mode, QIcon::On);
}

QPixmap stretched(const QPixmap &picture, const QSize &size)
{
    return picture.isNull() ? picture : picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void drawMasked(QPainter *painter, const QRect &rect, const QPixmap &picture, const QPixmap &mask)
{
    QImage image(rect.size(), QImage::Format_ARGB32_Premultiplied);
    // An empty rectangle gives a null image, which no painter can be opened on.
    if (image.isNull())
        return;
    // The pixels of a new QImage are uninitialised, and the mask is blended over them.
    image.fill(0);
    QPainter composer(&image);
    composer.drawPixmap(image.rect(), mask);
    // SourceOut keeps the picture in proportion to the transparency already there: mask alpha 255
    // leaves nothing, 0 leaves the full picture and 128 about half. The mask must therefore be
    // drawn first.
    composer.setCompositionMode(QPainter::CompositionMode_SourceOut);
    composer.drawPixmap(image.rect(), picture);
    composer.end();
    painter->drawImage(rect, image);
}

QConicalGradient conicalGradient(const QSize &size, const QGradient &colors)
{
    // Only the colour stops are taken over. The centre is in whole pixels, so a size of 41 x 30
    // turns around (20, 15).
    QConicalGradient gradient(QPoint(size.width() / 2, size.height() / 2), 0);
    gradient.setStops(colors.stops());
    return gradient;
}

} // namespace drawing
