/*
 * Splits a widget's rectangle into the parts that hold its avatar, icon, text and badge; nothing
 * is painted here. The methods start from option->rect, cut margins and spacing off a shrinking
 * remainder with the cutRect helpers, and hand the pieces back through reference parameters. The
 * order of the cuts is therefore the layout itself, and moving one shifts the pieces after it.
 */
#include "drawing_p.h"

#include "zrt/zcmc.h"

using namespace drawing;
using namespace zuiopt;

namespace {

constexpr int SmallAvatarSide = 16;
constexpr int EntryIconGap = 4;
constexpr int EntryIndentWithoutText = 2;
constexpr double BadgeSide = 16;

} // namespace

void ZDrovStyle::getZDrovHeaderAvatarArea(QRect &avatarRect, QRect &textRect,
                                          const ZDrovStyleOptionDrovHeaderAvatar *option) const
{
    const QMargins margins = marginsMetric(MM_DrovHeaderAvatar);
    QRect rest = option->rect.adjusted(margins.left(), 0, -margins.right(), 0);
    int side = scaled(SmallAvatarSide);
    // The larger square fills the height between the margins: with a height of 40 and margins of 4
    // it is 32. qMax keeps the small side when the bar is too low for that.
    if (option->isLogin || zrt::zcmc::support("DrovLoginUIOpt"))
        side = qMax(side, rest.height() - margins.top() - margins.bottom());

    avatarRect = cutRectLeft(rest, QSize(side, side));
    cutRectLeft(rest, option->spacing);
    // An odd pixel goes above the avatar.
    if (rest.bottom() - avatarRect.bottom() > avatarRect.top())
        avatarRect.translate(0, 1);
    textRect = rest;
}

void ZDrovStyle::getZDrovNewDocsTabArea(QRect &iconRect, QRect &textRect, const QString &themeClass,
                                        const ZDrovStyleOptionNewDocsTab *option) const
{
    // Measured in bold, so that the title does not move when the tab is selected.
    const QFontMetrics metrics(ZDrawHelper::getFontFromTheme(themeClass, ZDrawHelper::Prop_Text, {}, true));
    const QSize text(option->textMargins.left() + option->textMargins.right()
                         + metrics.boundingRect(option->text).width(),
                     option->textHeight);
    const QSize icon = option->iconSize;

    if (option->vertical) {
        QRect box = centeredOn({text.width(), icon.height() + option->spacing + text.height()}, option->rect);
        iconRect = centeredOn(icon, cutRectTop(box, icon.height()));
        cutRectTop(box, option->spacing);
        textRect = box;
    } else {
        QRect box = centeredOn({icon.width() + option->spacing + text.width(), text.height()}, option->rect);
        iconRect = QRect(box.topLeft(), icon);
        cutRectLeft(box, icon.width() + option->spacing);
        textRect = centeredOn(text, box);
    }
}

// badgeRect is written only when there are notifications, and iconRect is first set only when
// there is an icon, so the caller has to pass initialised rectangles.
void ZDrovStyle::getZDrovStartPageEntryWidgetArea(QRect &iconRect, QRect &textRect, QRect &badgeRect,
                                                  const ZDrovStyleOptionStartPageEntryWidget *option) const
{
    QMargins margins = marginsMetric(MM_DrovStartPageEntry);
    if (option->text.isEmpty())
        margins.setLeft(margins.left() + scaled(EntryIndentWithoutText));

    QRect rest = option->rect;
    const auto cut = [&](auto part) { return option->vertical ? cutRectTop(rest, part) : cutRectLeft(rest, part); };
    cut(option->vertical ? margins.top() : margins.left());
    if (!option->icon.isNull()) {
        iconRect = cut(option->iconSize);
        cut(scaled(EntryIconGap));
    }
    textRect = cut(QSize(rest.width() - margins.left() - margins.right(), option->textHeight));

    // No room was left for the text, so it takes a strip along the bottom of the whole entry and
    // the icon moves up by a quarter of the text height, 5 for a height of 20.
    if (!textRect.isValid()) {
        textRect = option->rect;
        textRect.setTop(textRect.bottom() - option->textHeight);
        iconRect.translate(0, -(option->textHeight / 4));
    }
    // Comes last because the icon may just have moved. At a scale of 1, an icon with right 39 and
    // top 10 puts the badge at x 31 and y 4, over its top right corner.
    if (option->notifyCount != 0)
        badgeRect = QRect(int(iconRect.right() - dpiScaled(BadgeSide / 2)),
                          int(iconRect.top() - dpiScaled(BadgeSide / 3)), scaled(BadgeSide), scaled(BadgeSide));
}

void ZDrovStyle::getZDrovStartPageHeaderAvatarArea(QRect &textRect, QRect &boldTextRect, const QString &,
                                                   const ZDrovStyleOptionDrovStartPageHeaderAvatar *option) const
{
    // The first text has a fixed width; the bold one gets whatever remains, so it is the one that
    // gives way in a narrow widget.
    QRect rest = option->rect;
    cutRectLeft(rest, option->textLeftMargin);
    textRect = cutRectLeft(rest, QSize(option->textWidth, option->textHeight));
    cutRectLeft(rest, option->textSpacing);
    boldTextRect = rest;
}
