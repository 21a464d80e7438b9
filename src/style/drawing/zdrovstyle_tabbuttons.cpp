#include "drawing_p.h"

#include "diagnostics/trace/zperfscope.h"
#include "dozovov/widgets/zstyleoptionlitebutton.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <cmath>

using namespace drawing;
using namespace ZDrawHelper;

namespace {

constexpr int NewDocsTabRadius = 4;
// How far the tab count keeps from the right edge of its button when the button has no icon size.
constexpr int OneDigitInset = 2;
constexpr int ManyDigitsInset = 7;
// The inside of the front box of the tab list's icon, in 24ths of the icon's side: the drawing's box runs from 0.5 to
// 19.5 across and 4.5 to 19.5 down, with a stroke of 1.
constexpr QRectF CountBox(1.0, 5.0, 18.0, 14.0);
constexpr double IconGrid = 24.0;
// The smallest type that the count shrinks to in a small icon.
constexpr int SmallestCountPixels = 6;
// The keyboard's focus ring runs inside the button's edge, and the icon keeps this much clear of it.
constexpr int FocusRingGap = 1;

/// Where the tab count stands in the icon of \a iconSize centred on \a button: inside the front box with a clear
/// device pixel on each side, in whole pixels.
QRect countArea(const QRect &button, const QSize &iconSize, double devicePixel)
{
    QRect icon({}, iconSize);
    icon.moveCenter(button.center());
    const double unitX = iconSize.width() / IconGrid;
    const double unitY = iconSize.height() / IconGrid;
    const QRectF inner(icon.x() + CountBox.x() * unitX, icon.y() + CountBox.y() * unitY, CountBox.width() * unitX,
                       CountBox.height() * unitY);
    const QRectF clear = inner.adjusted(devicePixel, devicePixel, -devicePixel, -devicePixel);
    const QPoint topLeft(int(std::ceil(clear.left())), int(std::ceil(clear.top())));
    const QPoint bottomRight(int(std::floor(clear.right())) - 1, int(std::floor(clear.bottom())) - 1);
    return {topLeft, bottomRight};
}

/// The icon's size while the focus ring shows: an icon that fills the button would have its outline under the ring,
/// so it shrinks, keeping its shape, to the room inside the ring and its gap.
QSize iconSizeInsideRing(const QRect &button, const QSize &iconSize)
{
    const int inset = ZLiteStyle::scaled(ZDrawHelper::FocusRingWidth) + ZLiteStyle::scaled(FocusRingGap);
    const QSize room = button.size().shrunkBy({inset, inset, inset, inset});
    if (!room.isValid() || (iconSize.width() <= room.width() && iconSize.height() <= room.height()))
        return iconSize;
    return iconSize.scaled(room, Qt::KeepAspectRatio);
}

bool showsFocusRing(const QStyleOption *option)
{
    return (option->state & QStyle::State_HasFocus) && (option->state & QStyle::State_KeyboardFocusChange);
}

/// \a font, made smaller where \a text is wider than \a width.
QFont fittingFont(QFont font, const QString &text, int width)
{
    int pixels = QFontInfo(font).pixelSize();
    while (pixels > SmallestCountPixels && QFontMetrics(font).boundingRect(text).width() > width)
        font.setPixelSize(--pixels);
    return font;
}

void drawUnreadDot(QPainter *painter, const QPoint &corner, const QString &themeClass)
{
    const int radius = scaledHint(themeClass, "unReadMessageRadius");
    if (radius <= 0)
        return;
    const QSize size(2 * radius, 2 * radius);
    const QPoint center = QRect(corner, size).center();
    fillEllipse(painter, QRect(center - QPoint(radius, radius), size),
                getColorFromTheme(themeClass, "unReadMessageBkColor"));
}

} // namespace

void ZDrovStyle::drawControl_ZDrovNewDocsTab(const ZDrovStyleOptionNewDocsTab *option, QPainter *painter,
                                             const QWidget *widget) const
{
    ZPerfScope perf("ZDrovStyle::drawControl_ZDrovNewDocsTab");
    if (option->state & (State_Selected | State_MouseOver)) {
        const QColor color = getColorFromTheme(classNameOf(widget) + option->backgroundClassSuffix,
                                               option->state & State_Selected ? "background-down" : "background-hover");
        QPainterPath box;
        box.addRoundedRect(option->rect, dpiScaled(NewDocsTabRadius), dpiScaled(NewDocsTabRadius));
        if (color.isValid())
            fillSmoothly(painter, box, color);
    }

    const QString textClass = classNameOf(widget) + option->textClassSuffix;
    QRect icon;
    QRect text;
    getZDrovNewDocsTabArea(icon, text, textClass, option);
    if (!option->icon.isNull())
        drawIcon(painter, icon, option->icon, option);
    drawText(painter, text, option->text, Qt::AlignCenter, stateFont(textClass, option), textClass, option,
             Qt::ElideRight);
    if (!option->unreadMark.isEmpty())
        drawUnreadDot(painter, text.topRight(), textClass);
}

void ZDrovStyle::drawControl_ZDrovTabFileListButton(const ZStyleOptionLiteButton *option, QPainter *painter,
                                                    const QWidget *widget) const
{
    // Constructing a copy would reset its type.
    ZStyleOptionLiteButton bare;
    bare = *option;
    bare.text.clear();
    if (bare.iconSize.isValid() && showsFocusRing(option))
        bare.iconSize = iconSizeInsideRing(option->rect, option->iconSize);
    drawControl(CE_LiteButton, &bare, painter, widget);

    const QString themeClass = getObjectThemeClassName(widget);
    const QFont font = getFontFromTheme(themeClass, Prop_Text);
    if (!option->iconSize.isValid()) {
        const int inset = scaled(option->text.size() > 1 ? ManyDigitsInset : OneDigitInset);
        drawText(painter, option->rect.adjusted(0, 0, -inset, 0), option->text, Qt::AlignCenter, font, themeClass,
                 option);
        return;
    }
    // The count is written in the icon's box, whose outline it must not touch at any scale.
    const double ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const QRect area = countArea(option->rect, bare.iconSize, 1.0 / qMax(1.0, ratio));
    drawText(painter, area, option->text, Qt::AlignCenter, fittingFont(font, option->text, area.width()), themeClass,
             option);
}
