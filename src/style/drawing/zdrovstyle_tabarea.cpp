/*
 * Divides a tab's rectangle into body, icon and title for the painting code. getZDrovTabArea
 * chooses one of three layouts: the classic one when fat tabs are off, otherwise the revised or
 * the basic fat layout depending on a feature switch. Each works by cutting pieces off the text
 * rectangle, so the body must be set first, and the order of the cuts decides what ends up next to
 * what. Results are written straight into the caller's rectangles, and a layout that stops early
 * leaves the remaining ones untouched.
 */
#include "drawing_p.h"

#include "app/zdrovapplication.h"
#include "style/metrics/styleconditions.h"
#include "util/settings/zdrovutils.h"

using namespace drawing;

namespace {

constexpr QSize ClassicLogoSize(80, 24);
constexpr int ClassicIconGap = 6;

/// Splits a tab into its body, icon and title. What a layout does not reach stays as it was.
struct TabLayout
{
    void layOutRevisedFat(const QRect &box);
    void layOutBasicFat(const QRect &box);
    void layOutClassic();

    QRect revisedContentArea(const QRect &box) const;
    void placeFatIcon(bool centered);
    void placeClassicIcon();
    // A tab without an icon can still ask for the space, which keeps its title in line with the
    // titles of other tabs.
    bool hasIcon() const { return !tab->icon.isNull() || tab->reserveIconSpace; }
    int iconSide() const { return style->pixelMetric(ZDrovStyle::PM_DrovTabIconSize); }
    int iconGap() const { return style->pixelMetric(ZDrovStyle::PM_DrovTabIconSpacing); }

    const ZDrovStyle *style;
    const ZDrovStyleTab *tab;
    const QWidget *widget;
    // References to the caller's rectangles, so each assignment is visible outside at once.
    QRect &body;
    QRect &icon;
    QRect &text;
};

QRect TabLayout::revisedContentArea(const QRect &box) const
{
    QRect area = box - style->marginsMetric(ZDrovStyle::MM_DrovTabContent, tab, widget);
    if (!ZDrovUtils::isTabBar2024Enabled())
        return area;

    // The side insets grow with the tab.
    const int widest = style->pixelMetric(ZDrovStyle::PM_DrovTabMaxWidth, tab, widget);
    const int narrowest = style->pixelMetric(ZDrovStyle::PM_DrovTabMinWidth, tab, widget);
    // With equal widths there is no range to interpolate over, and the division below would be by
    // zero; the plain content margins stay in use.
    if (widest != narrowest) {
        const QMargins least = style->marginsMetric(ZDrovStyle::MM_DrovTabContentAtMinWidth, tab, widget);
        const QMargins most = style->marginsMetric(ZDrovStyle::MM_DrovTabContentAtMaxWidth, tab, widget);
        // With limits 100 and 200 a tab 150 wide has share 0.5. If the left insets are 8 and 16,
        // extra is 4 and both sides end up 12 in when the least margins are 8 each.
        const double share = widest > narrowest ? double(tab->rect.width() - narrowest) / (widest - narrowest) : 0;
        const int extra = int(share * (most.left() - least.left()));
        area = (box - least).adjusted(extra, 0, -extra, 0);
    }
    // A tab too narrow for its icon gets an area exactly as wide as the icon, centred in the box
    // instead of in the insets.
    return area.width() < iconSide() ? centeredOn({iconSide(), area.height()}, box) : area;
}

// Needs body and text to be set already. Centred means icon only: the title's width drops to 0.
// Otherwise the icon takes the left end of the text rectangle, and the title starts one gap after
// it.
void TabLayout::placeFatIcon(bool centered)
{
    if (!hasIcon())
        return;
    icon = centeredOn({iconSide(), iconSide()}, body);
    if (centered) {
        text.setWidth(0);
        return;
    }
    icon.moveLeft(text.left());
    zuiopt::cutRectLeft(text, iconSide() + iconGap());
}

void TabLayout::layOutRevisedFat(const QRect &box)
{
    const QRect area = revisedContentArea(box);
    if (area.isEmpty())
        return;
    body = area;
    if (isStartTab(tab)) {
        // A start tab showing its logo needs only the body, so icon and text keep the caller's
        // values.
        if (style->styleHint(ZDrovStyle::SH_DrovStartTabLogo, tab, widget))
            return;
        body = alignedStartPageContentBox(style, tab, area);
        if (body.isEmpty())
            return;
    }
    text = body;
    // Cut before the icon is placed, so the title, but not the icon's vertical position, depends
    // on the close button.
    if (showsCloseButton(tab))
        zuiopt::cutRectRight(text, tab->closeButtonRect.width());
    placeFatIcon(tab->iconOnly);
}

void TabLayout::layOutBasicFat(const QRect &box)
{
    body = box - style->marginsMetric(ZDrovStyle::MM_DrovTabContent);
    if (isStartTab(tab)) {
        // Branded and edition start tabs stop here with only the body set.
        if (hasBrandedStartTab() || hasEditionStartTab())
            return;
        body = startPageContentBox(style, tab, body);
    }
    text = body;
    // This layout also takes the icon gap off, so the title does not touch the close button.
    if (!tab->closeButtonRect.isEmpty() && tab->closeButtonVisible)
        zuiopt::cutRectRight(text, tab->closeButtonRect.width() + iconGap());
    placeFatIcon(false);
}

void TabLayout::placeClassicIcon()
{
    const bool start = isStartTab(tab);
    const bool logo =
        start
        && ((ZDrovUtils::isNewBrandLook() && hasLoggedInUserId() && hasStartTabLogoAccount()) || hasEditionStartTab());
    const int gap = ZLiteStyle::scaled(ClassicIconGap);

    icon = body;
    // A start tab without a title skips this, and its icon is centred in the whole body.
    if (!start || !tab->text.isEmpty()) {
        const int width = logo ? ZLiteStyle::scaled(ClassicLogoSize.width()) : iconSide();
        // Narrows the rectangle to icon, gap and title so that the group is centred as one: 16, 6
        // and 50 make 72. A group wider than the tab is limited to the available width.
        if (start)
            text = zuiopt::calcHCenterRect(
                text, qMin(text.width(), width + gap + tab->fontMetrics.horizontalAdvance(tab->text)));
        icon = zuiopt::cutRectLeft(text, width);
    }
    // Centres the real icon or logo size in the slot cut for it, which may be larger.
    icon = zuiopt::calcCenterRect(icon, logo ? ZLiteStyle::dpiScaledSize(ClassicLogoSize) : smallIconSize());
    zuiopt::cutRectLeft(text, gap);
}

void TabLayout::layOutClassic()
{
    const auto background = isStartTab(tab) && tab->hostMaximized ? ZDrovStyle::MM_DrovTabBackgroundMaximized
                                                                  : ZDrovStyle::MM_DrovTabBackground;
    body = tab->rect.adjusted(0, style->pixelMetric(ZDrovStyle::PM_DrovTabTopOffset), 0, 0)
           - style->marginsMetric(background);
    text = body - style->marginsMetric(ZDrovStyle::MM_DrovTabContent, tab, widget);
    if (hasIcon())
        placeClassicIcon();
    // The close button sets the right edge to a fixed position, so this must come before the state
    // icon's cut, which would otherwise be overwritten.
    if (tab->closeButtonRect.isValid())
        text.setRight(tab->closeButtonRect.left());
    if (!tab->stateIcon.isNull())
        zuiopt::cutRectRight(text, style->pixelMetric(ZDrovStyle::PM_DrovTabStateIconWidth));
}

} // namespace

void ZDrovStyle::getZDrovTabArea(QRect &bodyRect, QRect &iconRect, QRect &textRect, const ZDrovStyleTab *option,
                                 const QWidget *widget) const
{
    // Without an option or the application object the rectangles stay as passed in, so callers
    // should start them off with usable values.
    if (!option || !drovApp)
        return;
    TabLayout layout{this, option, widget, bodyRect, iconRect, textRect};
    if (!usesFatTabs())
        return layout.layOutClassic();

    // A tab with no valid box also leaves the rectangles alone.
    const QRect box = fatTabBox(option);
    if (!box.isValid())
        return;
    if (ZDrovUtils::tabBar202308PatchEnabled())
        layout.layOutRevisedFat(box);
    else
        layout.layOutBasicFat(box);
}
