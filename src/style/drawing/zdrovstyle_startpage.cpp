/*
 * Paints the start page's avatar, its header text and its entries with icon, label and
 * notification badge. The avatar is first composed in an off-screen image, according to whether it
 * has a frame or margins, and then laid on the page with hover veil, frame and focus border in
 * that order. Entries and the header paint their background first, ask the matching area getter
 * for rectangles, and fill those in. Entry text chooses its theme property from the entry's state,
 * so fonts and colours for normal, hovered and pressed entries can differ.
 */
#include "drawing_p.h"

#include "diagnostics/trace/zperfscope.h"
#include "dozovov/core/inputaids.h"
#include "zrt/i18n.h"
#include "zrt/zcmc.h"

#include <QApplication>
#include <QBitmap>

using namespace drawing;
using namespace ZDrawHelper;

namespace {

using Avatar = ZDrovStyleOptionDrovStartPageAvatar;
using Entry = ZDrovStyleOptionStartPageEntryWidget;

/// The share of an avatar's size that the picture keeps inside a frame.
constexpr float FramedPictureShare = 0.7f;
constexpr int AvatarFocusRadius = 2;
constexpr qreal SoftIconOpacity = 0.8;
constexpr int LargestBadgeCount = 99;
constexpr int BadgePointSize = 8;
// Room for the extra character, uneven on purpose of placement: a 12 by 12 badge becomes 18 by 18,
// reaching further right and down than left and up.
constexpr QMargins WideBadgeGrowth(2, 1, 4, 5);

// A texture brush starts at the painter's origin, not at the shape being filled. Without this
// shift a shape away from the origin would show the wrong part of the picture.
QBrush placedBrush(QBrush texture, const QPoint &topLeft)
{
    texture.setTransform(QTransform::fromTranslate(topLeft.x(), topLeft.y()));
    return texture;
}

// The result is relative to the avatar's own corner: a size of 100 by 100 gives about 70 by 70 at
// (15, 15). Callers painting on the page must translate it.
QRectF framedPictureRect(const QSize &size)
{
    const QSizeF picture = QSizeF(size) * FramedPictureShare;
    return {QPointF(size.width() - picture.width(), size.height() - picture.height()) / 2, picture};
}

// Returns the picture with everything outside its inscribed ellipse made transparent. In the mask,
// black becomes the set bits that keep a pixel and white the cleared bits that hide it. The mask
// has one bit per pixel, so the edge is not smoothed.
QPixmap cutRound(QPixmap picture)
{
    if (picture.isNull())
        return picture;
    QPixmap mask(picture.size());
    mask.fill(Qt::white);
    {
        // The block ends the painter before the mask is converted to a bitmap.
        QPainter painter(&mask);
        fillEllipse(&painter, mask.rect(), Qt::black);
    }
    picture.setMask(QBitmap(mask));
    return picture;
}

QBrush avatarCircleBrush(const Avatar *option, const QString &themeClass)
{
    if (option->isSvip)
        return conicalGradient(option->rect.size(), getGradientFromTheme(themeClass, "svipBackGroundColor"));
    return getColorFromTheme(themeClass, Prop_Background);
}

/// The picture on its background circle, or as small as its frame wants it. Null when there is no room for it.
QImage composeAvatar(const Avatar *option, const QPixmap &picture, const QString &themeClass)
{
    QImage image(option->rect.size(), QImage::Format_ARGB32);
    if (image.isNull())
        return image;
    // A new QImage holds undefined pixels, so it must be cleared before anything is blended onto
    // it.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    if (!option->frame.isNull()) {
        painter.drawPixmap(framedPictureRect(image.size()), cutRound(picture), picture.rect());
    } else if (option->avatarMargins.right() > 0) {
        // With margins, the background circle shows as a rim around the smaller picture. The right
        // margin alone decides whether this case applies.
        const QRect inner = image.rect() - option->avatarMargins;
        fillEllipse(&painter, image.rect(), avatarCircleBrush(option, themeClass));
        fillEllipse(&painter, inner, placedBrush(picture, inner.topLeft()));
    } else {
        // Source and target are the same rectangle, so the picture is copied pixel for pixel
        // without scaling.
        painter.drawPixmap(image.rect(), picture, image.rect());
    }
    // Ended by hand so that no painter is still active on the image when it is returned.
    painter.end();
    return image;
}

// Fades the icon in a pixmap of its own and uses that as the brush of a circle, so the fading does
// not touch the faint white outline, whose alpha of 26 is about a tenth.
void drawSoftenedIcon(QPainter *painter, const QRect &rect, const QIcon &icon)
{
    const QPixmap plain = icon.pixmap(rect.size());
    if (plain.isNull())
        return;
    QPixmap soft(plain.size());
    soft.fill(Qt::transparent);
    QPainter softener(&soft);
    softener.setOpacity(SoftIconOpacity);
    softener.drawPixmap(0, 0, plain);
    softener.end();

    const PainterScope scope(painter);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setBrush(placedBrush(soft, rect.topLeft()));
    painter->setPen(QColor(255, 255, 255, 26));
    painter->drawEllipse(rect);
}

// Selected or pressed wins over hovered. A component entry that is both selected and hovered gets
// the text property followed by -component-down.
QString entryTextProperty(const Entry *entry)
{
    const QString property = entry->componentStyle ? Prop_Text + "-component" : Prop_Text;
    if (entry->state & (QStyle::State_Selected | QStyle::State_Sunken))
        return property + "-down";
    return entry->state & QStyle::State_MouseOver ? property + "-hover" : property;
}

void drawEntryLabel(QPainter *painter, QRect rect, bool centered, const Entry *entry, const QString &themeClass,
                    const QFont &defaultFont)
{
    // Read once, at the first label painted; a later change of language has no effect here until
    // the program restarts.
    static const bool chinese = zrt::i18n::uiLanguage().startsWith("zh");
    const QString property = entryTextProperty(entry);
    // Chinese text has a font property for each state, while all other languages share the single
    // -Intl one.
    const QFont font = getFontFromTheme(themeClass, chinese ? property : Prop_Text + "-Intl", defaultFont);
    const int flags = Qt::AlignVCenter | int(centered ? Qt::AlignHCenter : Qt::AlignLeft)
                      | (entry->wordWrap ? int(Qt::TextWordWrap) : 0);
    // The property names its state already.
    ZDrawTextColorArgs colorArgs;
    colorArgs.ignoredStates.down = colorArgs.ignoredStates.hover = true;

    const QStringList lines = entry->text.split('\n');
    // split returns at least one part even for empty text, so the division cannot be by zero. The
    // height is divided in whole pixels: 41 over two lines gives 20 each and leaves one pixel at
    // the bottom.
    rect.setHeight(rect.height() / lines.size());
    for (const QString &line : lines) {
        drawText(painter, rect, line, flags, font, themeClass, entry, entry->wordWrap ? Qt::ElideNone : Qt::ElideRight,
                 property, colorArgs);
        rect.translate(0, rect.height());
    }
}

// A count of 99 is shown as a number; 100 and above show 99+ in the enlarged badge.
void drawBadge(QPainter *painter, QRect rect, int count, const QString &themeClass)
{
    const bool many = count > LargestBadgeCount;
    if (many)
        rect += QMargins(ZLiteStyle::scaled(WideBadgeGrowth.left()), ZLiteStyle::scaled(WideBadgeGrowth.top()),
                         ZLiteStyle::scaled(WideBadgeGrowth.right()), ZLiteStyle::scaled(WideBadgeGrowth.bottom()));
    fillEllipse(painter, rect, getColorFromTheme(themeClass, "notifyBackground", Qt::red));

    const PainterScope scope(painter);
    QFont font;
    font.setPointSize(ZLiteStyle::scaled(BadgePointSize));
    painter->setFont(font);
    painter->setPen(getColorFromTheme(themeClass, "notifyColor", Qt::white));
    painter->drawText(rect, Qt::AlignCenter, many ? QStringLiteral("99+") : QString::number(count));
}

} // namespace

void ZDrovStyle::drawControl_ZDrovStartPageAvatar(const Avatar *option, QPainter *painter, const QWidget *widget) const
{
    ZPerfScope perf("ZDrovStyle::drawControl_ZDrovStartPageAvatar");
    const QRect &rect = option->rect;
    const bool framed = !option->frame.isNull();
    // Sized to the area inside the margins, which is what composeAvatar expects: its margin case
    // places the picture there, and its plain case copies it unscaled.
    const QPixmap picture = stretched(option->avatar, (rect - option->avatarMargins).size());
    const QImage image = composeAvatar(option, picture, classNameOf(widget));

    // The fallback when the composed image could not be created: the picture goes through a mask
    // pixmap, and the frame is left out further down.
    if (image.isNull()) {
        static const QPixmap mask = loadIcon("startpage_avatar_mask").pixmap(rect.size());
        drawMasked(painter, rect, picture, mask);
    } else if (framed) {
        painter->drawImage(rect, image);
    } else {
        // Without a frame the image can still be square, so it is used as the brush of an ellipse.
        // A framed picture was already cut round and is drawn directly.
        fillEllipse(painter, rect, placedBrush(image, rect.topLeft()));
    }
    // With a frame the veil covers only the smaller picture in the middle, and the frame is drawn
    // afterwards so that it is not dimmed.
    if (option->hovered)
        fillEllipse(painter, framed ? framedPictureRect(rect.size()).translated(rect.topLeft()) : QRectF(rect),
                    AvatarHoverVeil);
    if (framed && !image.isNull())
        painter->drawPixmap(rect, stretched(option->frame, rect.size()));
    if ((option->state & State_HasFocus) && dozovov::isAccessibilityKeyboardEnabled())
        drawFocusBorder(painter, rect, getObjectThemeClassName(this), option, RoundAll, scaled(AvatarFocusRadius));
}

void ZDrovStyle::drawControl_ZDrovStartPageHeaderAvatar(const ZDrovStyleOptionDrovStartPageHeaderAvatar *option,
                                                        QPainter *painter, const QWidget *widget) const
{
    const QString themeClass = classNameOf(widget);
    drawRoundedBackground(painter, themeClass, option);

    QRect text;
    QRect boldText;
    getZDrovStartPageHeaderAvatarArea(text, boldText, themeClass, option);
    // Moving the left edge keeps the right one, so a positive shift also widens the bold text's
    // rectangle.
    if (zrt::zcmc::support("PdfSpecializedStyle2"))
        boldText.setLeft(boldText.left() - option->boldTextShift);
    drawLabel(painter, text, option->text, Qt::AlignLeft | Qt::AlignVCenter, themeClass, option);
    drawLabel(painter, boldText, option->boldText, Qt::AlignLeft | Qt::AlignVCenter, themeClass, option, true);
}

void ZDrovStyle::drawControl_ZDrovStartPageEntryWidget(const Entry *option, QPainter *painter,
                                                       const QWidget *widget) const
{
    ZPerfScope perf("ZDrovStyle::drawControl_ZDrovStartPageEntryWidget");
    const QString themeClass = getObjectThemeClassName(widget);
    drawRoundedBackground(painter, themeClass, option);

    QRect icon;
    QRect text;
    QRect badge;
    getZDrovStartPageEntryWidgetArea(icon, text, badge, option);
    // The ratio is truncated, so 1.5 still counts as 1 and gets the softened icon, while 2 does
    // not.
    if (!option->componentStyle && int(qApp->devicePixelRatio()) <= 1)
        drawSoftenedIcon(painter, icon, option->icon);
    else
        drawIcon(painter, icon, option->icon, option);
    // Text that starts left of the icon's right edge sits above or below the icon, not beside it,
    // and is centred.
    drawEntryLabel(painter, text, text.left() < icon.right(), option, themeClass,
                   widget ? widget->font() : QApplication::font());
    if (option->notifyCount != 0)
        drawBadge(painter, badge, option->notifyCount, themeClass);
}

// Without text the icon is centred in the whole rectangle and the margins are ignored. With text
// the widget must not be null, since its font is used.
void ZDrovStyle::drawControl_ZDrovStartPageEntryExtendWidget(const ZDrovStyleOptionEntryExtendWidget *option,
                                                             QPainter *painter, const QWidget *widget) const
{
    const QString themeClass = getObjectThemeClassName(widget);
    drawBackGround(painter, option->rect, themeClass, option);
    if (option->text.isEmpty())
        return drawIcon(painter, zuiopt::calcCenterRect(option->rect, option->iconSize), option->icon, option);

    QRect content = option->rect - option->margins;
    if (!option->icon.isNull()) {
        // The call cuts the icon's strip off the right of content and returns it; the next one
        // cuts the spacing, so the text gets only what is left.
        drawIcon(painter, zuiopt::cutRectRight(content, option->iconSize), option->icon, option);
        zuiopt::cutRectRight(content, pixelMetric(PM_DrovWidgetSpacing));
    }
    drawText(painter, content, option->text, option->alignment, widget->font(), themeClass, option);
}
