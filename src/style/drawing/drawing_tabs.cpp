/*
 * Answers what the tab painters need to know before they draw: which look applies, what kind of
 * page a tab shows, and where its box and content lie. Nothing is cached here, so each call asks
 * the settings again. The focus frame at the end is the one function that paints.
 */
#include "drawing_p.h"

#include "app/zdrovapplication.h"
#include "pages/plugin/zdrovpluginwidget.h"
#include "style/metrics/styleconditions.h"
#include "style/skin/zdrovskin.h"
#include "util/settings/zdrovutils.h"
#include "zrt/zcmc.h"

using namespace ZDrawHelper;

namespace drawing {

bool usesFatTabs()
{
    // Without an application or a skin, the setting alone decides.
    const ZDrovSkin *skin = drovApp ? drovApp->drovSkin() : nullptr;
    return ZDrovUtils::usingFatTabBar() && !(skin && skin->is2019govSkin());
}

bool isDocumentPageType(int pageType)
{
    using Page = ZDrovPluginWidget;
    return pageType == Page::pageArdo || pageType == Page::pageCalq || pageType == Page::pageSlyd
           || pageType == Page::pageUserCenter || pageType == Page::pageOfd;
}

bool isStartTab(const ZDrovStyleTab *tab)
{
    return tab->pageType == ZDrovPluginWidget::pageStartPage;
}

bool hasEditionStartTab()
{
    return zrt::zcmc::support("DrovStyleUse365Theme") && !isShellIndependentMode() && hasLoggedInUserId()
           && hasStartTabLogoAccount();
}

QRect fatTabBox(const ZDrovStyleTab *tab)
{
    // The style object need not be a widget; the cast then gives null, and the margins are asked
    // for with a null style.
    const auto *widget = qobject_cast<const QWidget *>(tab->styleObject);
    return tab->rect - ZDrovStyle::marginsMetric(widget ? widget->style() : nullptr, ZDrovStyle::MM_DrovTabBar);
}

QRect startPageContentBox(const ZDrovStyle *style, const ZDrovStyleTab *tab, const QRect &area)
{
    // An icon of 16, a spacing of 4 and a title of 50 make a box 70 wide. The spacing counts only
    // between an icon and a title, so the title alone makes 50.
    int width = tab->icon.isNull() ? 0 : style->pixelMetric(ZDrovStyle::PM_DrovTabIconSize);
    if (!tab->text.isEmpty()) {
        if (width > 0)
            width += style->pixelMetric(ZDrovStyle::PM_DrovTabIconSpacing);
        width += tab->fontMetrics.horizontalAdvance(tab->text);
    }
    return centeredOn({width, area.height()}, area);
}

QRect alignedStartPageContentBox(const ZDrovStyle *style, const ZDrovStyleTab *tab, const QRect &area)
{
    QRect box = startPageContentBox(style, tab, area);
    if (ZDrovUtils::tabBar202310PatchEnabled() && !isShellIndependentMode()) {
        box.moveLeft(area.left());
        // The content may be wider than the area: a box of 120 in an area of 90 is cut to 90, so
        // that it does not run past the right edge.
        box.setWidth(qMin(box.width(), area.width()));
    }
    return box;
}

bool showsCloseButton(const ZDrovStyleTab *tab)
{
    return !tab->closeButtonRect.isEmpty() && (tab->closeButtonVisible || tab->dirty);
}

QFont stateFont(const QString &themeClass, const QStyleOption *option, const QFont &defaultFont)
{
    return getFontFromTheme(themeClass, attachPropState(Prop_Text, option), defaultFont);
}

void drawTabFocusFrame(QPainter *painter, const QRect &rect, const QString &themeClass, const ZDrovStyleTab *tab,
                       const ZDrovStyle *style)
{
    if (!(tab->state & QStyle::State_HasFocus) || !tab->drawFocusFrame)
        return;
    // The same fallback as in FatTabPainter::drawFatTabBackground(); the two must agree, or the
    // ring's corners leave those of the box.
    const int radius =
        tab->borderRadius > 0 ? tab->borderRadius : style->pixelMetric(ZDrovStyle::PM_DrovTabFocusRadius);
    drawFocusBorder(painter, rect, themeClass, tab, RoundAll, radius);
}

} // namespace drawing
