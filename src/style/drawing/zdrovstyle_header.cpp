/*
 * Paints the header's avatar entry, its shadow line and a button with an optional shadow, taking
 * colours, fonts and radii from the theme class of the widget. The avatar entry first asks
 * getZDrovHeaderAvatarArea for the picture and text rectangles, then branches on the login state:
 * a logged-in user gets a round picture with overlays, anyone else a login button. Both branches
 * share the theme class name, which gains a suffix when nobody is logged in, and the focus ring is
 * painted last so that it lies on top. Nothing is stored in the style between calls.
 */
#include "drawing_p.h"

#include "diagnostics/trace/zperfscope.h"
#include "zrt/zcmc.h"

#include <QApplication>

using namespace drawing;
using namespace ZDrawHelper;

namespace {

using Avatar = ZDrovStyleOptionDrovHeaderAvatar;

// The avatar shrinks and moves to make room for its ring.
constexpr float RingedAvatarScale = 0.9f;
// A factor on the avatar's x and y, not a distance. An avatar at (4, 4) sized 20 by 20 becomes
// (5.8, 5.8) sized 18 by 18, which rounds to (6, 6, 18, 18).
constexpr float RingedAvatarShift = 1.45f;
// The ring lies between these two distances outside the avatar's edge, so it is 2 units thick
// before scaling.
constexpr int RingInnerGap = 1;
constexpr int RingOuterGap = 3;
constexpr int UnreadDotSide = 5;
// Fallback for a theme without a shadow blur hint; the button uses the value as its corner radius.
constexpr int ShadowButtonBlur = 10;
// The text ends this far inside its margin: the focus ring's round end bends in beside the text's top and bottom,
// and the text keeps a gap from it there.
constexpr int TextRingRoom = 4;

// Stretches the picture to device pixels, cuts the circle in an off-screen image and lays that on
// rect. At a ratio of 1.5, a 24 by 24 rect is worked on as 36 by 36 pixels. When the image cannot
// be created, as for an empty rect, the picture is drawn through a mask pixmap instead.
void drawRoundPicture(QPainter *painter, const QRect &rect, const QPixmap &avatar)
{
    // The application's ratio is the highest of all screens, so on a mixed setup the picture has
    // enough pixels for the sharpest one.
    const qreal ratio = qApp->devicePixelRatio();
    QPixmap picture = stretched(avatar, rect.size() * ratio);

    QImage image(rect.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        picture.setDevicePixelRatio(ratio);
        static const QPixmap mask = loadIcon("EllipseMask").pixmap(rect.size());
        return drawMasked(painter, rect, picture, mask);
    }
    // The circle is cut at the picture's own origin, one pixel of the picture to one of the screen, and then laid where
    // it goes. Filled in place, where the circle begins part of the way into a screen pixel, as at a scale of 1.5, the
    // pixels along its edge would take the picture's far edge, which its brush repeats there.
    QImage texture = picture.toImage();
    texture.setDevicePixelRatio(1);
    image.fill(Qt::transparent);
    {
        // The block ends this painter before the image's ratio is changed and the image is drawn.
        QPainter round(&image);
        round.setRenderHint(QPainter::Antialiasing);
        round.setPen(Qt::NoPen);
        round.setBrush(texture);
        round.drawEllipse(image.rect());
    }
    // Set only after the circle is filled. With the ratio set earlier the painter would count in
    // logical units, and image.rect(), which counts device pixels, would reach past the image.
    image.setDevicePixelRatio(ratio);
    const PainterScope scope(painter);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(rect, image);
}

// Both ellipses go into one path, whose default odd-even rule fills only the band between them.
// The negative amount makes shrunk grow the rectangle.
void drawRing(QPainter *painter, const QRect &avatar, const QGradient &colors)
{
    QPainterPath ring;
    for (const int gap : {RingInnerGap, RingOuterGap})
        ring.addEllipse(shrunk(avatar, -ZLiteStyle::scaled(gap)));
    fillSmoothly(painter, ring, conicalGradient(avatar.size(), colors));
}

void drawUnreadDot(QPainter *painter, const QRect &avatar, const QString &themeClass)
{
    const int side = ZLiteStyle::scaled(UnreadDotSide);
    const PainterScope scope(painter);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setBrush(getColorFromTheme(themeClass, "msgPoint", Qt::red));
    painter->setPen(QPen(getColorFromTheme(themeClass, "msgPointPen", Qt::white), ZLiteStyle::scaled(1)));
    // QRect::right() is the last column inside the rectangle: with an avatar at x 6 and width 18
    // it is 23, so a dot of side 5 starts at 18 and stays in the top right corner.
    painter->drawEllipse(avatar.right() - side, avatar.top(), side, side);
}

void drawCompanyBadge(QPainter *painter, const QRect &rect, const QPixmap &badge)
{
    // The ratio comes from the surface being painted, so the badge fits a pixmap as well as a
    // screen; without a device it is 1. The pixel size is truncated: 15 at 1.5 gives 22.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const PainterScope scope(painter);
    painter->setClipRect(rect);
    painter->drawPixmap(rect, stretched(badge, {int(rect.width() * ratio), int(rect.height() * ratio)}));
}

// The avatar rectangle is taken by value because the ring changes it, while the text rectangle
// stays as given. The order of the steps is the stacking order: each later overlay covers the
// earlier ones.
void drawLoggedInUser(QPainter *painter, const Avatar *option, const QString &themeClass, QRect avatar,
                      const QRect &text)
{
    const bool ringed = option->ringVisible && zrt::zcmc::support("Quorvin");
    if (ringed)
        avatar = QRectF(avatar.x() * RingedAvatarShift, avatar.y() * RingedAvatarShift,
                        avatar.width() * RingedAvatarScale, avatar.height() * RingedAvatarScale)
                     .toRect();

    drawRoundedBackground(painter, themeClass, option);
    drawLabel(painter, text, option->text, Qt::AlignRight | Qt::AlignVCenter, themeClass, option);
    if (option->avatar.isNull())
        option->defaultIcon.paint(painter, avatar);
    else
        drawRoundPicture(painter, avatar, option->avatar);

    // The veil comes before the ring, so hovering dims the picture but not the ring, dot or badge.
    if (option->avatarHovered)
        fillEllipse(painter, avatar, AvatarHoverVeil);
    if (ringed)
        drawRing(painter, avatar, option->ringGradient);
    if (option->hasUnreadMessage)
        drawUnreadDot(painter, avatar, themeClass);
    // The badge rectangle is relative to the avatar's corner, so the badge follows when the ring
    // has moved the avatar.
    if (option->companyBadgeVisible && !option->companyBadge.isNull())
        drawCompanyBadge(painter, option->companyBadgeRect.translated(avatar.topLeft()), option->companyBadge);
}

void drawLoginButtonBackground(QPainter *painter, const Avatar *option, const QString &themeClass)
{
    const int radius = scaledHint(themeClass, Prop_BorderRadius);
    // While the page change runs, the border is a full rounded shape in the border colour with a
    // smaller one on top. Reducing the radius by the border width keeps the two curves parallel:
    // radius 8 with border 1 gives an inner radius of 7.
    if (option->pageChangeRunning) {
        const int border = getHintFromTheme(themeClass, Prop_BorderWidth, 1);
        fillSmoothly(painter, roundedRectPath(option->rect, radius),
                     getColorFromTheme(themeClass, Prop_Border, Qt::black));
        fillSmoothly(painter, roundedRectPath(shrunk(option->rect, border), radius - border),
                     option->unloginBackground);
        return;
    }
    ZDrawBackGroundExArgs args;
    args.radius = radius;
    args.shape = roundedRectPath;
    drawBackGround(painter, option->rect, themeClass, option, args);
}

// Only the default icon is used here, even if the option carries an avatar picture. The two
// feature switches are independent: one adds the background, the other moves the text to the left.
void drawLoginButton(QPainter *painter, const Avatar *option, const QString &themeClass, const QRect &avatar,
                     const QRect &text)
{
    if (zrt::zcmc::support("DrovLoginUIOpt"))
        drawLoginButtonBackground(painter, option, themeClass);
    const Qt::Alignment side = zrt::zcmc::support("DrovLoginNameOpt") ? Qt::AlignLeft : Qt::AlignRight;
    drawLabel(painter, text, option->text, side | Qt::AlignVCenter, themeClass, option);
    option->defaultIcon.paint(painter, avatar);
}

} // namespace

void ZDrovStyle::drawControl_ZDrovHeaderAvatar(const Avatar *option, QPainter *painter, const QWidget *widget) const
{
    ZPerfScope perf("ZDrovStyle::drawControl_ZDrovHeaderAvatar");
    QRect avatar;
    QRect text;
    getZDrovHeaderAvatarArea(avatar, text, option);
    // The text stays where it is whether the ring shows or not.
    text.setRight(text.right() - ZLiteStyle::scaled(TextRingRoom));

    const QString widgetClass = classNameOf(widget);
    QString themeClass = widgetClass;
    if (option->isLogin) {
        drawLoggedInUser(painter, option, themeClass, avatar, text);
    } else {
        // The suffix selects a separate set of theme entries, which the background, the label and
        // the focus ring all look up from here on.
        themeClass += option->unloginPlainStyle ? "-Unlogin" : "-Unlogin-Component";
        drawLoginButton(painter, option, themeClass, avatar, text);
    }
    // The ring takes the rounded shape of the entry's background; where the login text has none, that of the hover.
    if (option->drawFocusFrame)
        drawFocusRing(painter, option->rect, themeClass, option,
                      scaledHint(themeClass, Prop_BorderRadius, getHintFromTheme(widgetClass, Prop_BorderRadius)),
                      RoundAll);
}

void ZDrovStyle::drawControl_ZDrovHeaderBarShadowLineWidget(const QStyleOption *option, QPainter *painter,
                                                            const QWidget *widget) const
{
    const auto gradient = [widget](const char *property) {
        return getGradientFromTheme(classNameOf(widget), property);
    };
    // The widget's own rectangle stands in when there is no option, so at least one of the two
    // must be given.
    ZLiteStyle::drawShadowBorder(painter, gradient("border-top"), gradient("border-topleft"),
                                 gradient("border-topright"), 1.0, false, option ? option->rect : widget->rect(), 0, 1);
}

void ZDrovStyle::drawControl_ZDrovShadowButton(const ZDrovStyleOptionShadowButton *option, QPainter *painter,
                                               const QWidget *widget) const
{
    if (!option)
        return;
    const QString themeClass = classNameOf(widget);
    ZDrawBackGroundExArgs args;
    args.radius = getHintFromTheme(themeClass, Prop_Shadow_Blur, ShadowButtonBlur);
    args.shape = getBoundPath;

    // A negative thickness counts as 0, which leaves the content as large as the whole rectangle.
    const QRect content = shrunk(option->rect, qMax(0, option->shadowThickness));
    if (option->shadowThickness > 0)
        drawShadowPixmap(painter, themeClass, option->rect,
                         [&](QPainter *target) { drawThemedBackground(target, content, themeClass, option, &args); });
    else
        drawBackGround(painter, content, themeClass, option, args);
    // Drawn after and outside the shadow step, and centred on the content rather than on the
    // rectangle that includes the shadow.
    drawText(painter, content, option->text, Qt::AlignCenter, getFontFromTheme(themeClass, Prop_Text), themeClass,
             option);
}
