#include "zdrovstyle.h"

#include "app/zdrovapplication.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zliteui.h"
#include "pages/plugin/zdrovpluginwidget.h"
#include "startup/core/zdrovstartup.h"
#include "styleconditions.h"
#include "tabs/tab/zdrovtab.h"
#include "util/settings/zdrovutils.h"
#include "zrt/settings.h"
#include "zrt/zcc.h"
#include "zrt/zcmc.h"

#include <QGraphicsEffect>

namespace {

/// Fat tabs overlap by the margins that they keep around their body.
constexpr int FatTabOverlap = 4;
constexpr int TabWidth = 240;
constexpr int LockedTabWidth = 92;
constexpr int StartTabWidth = 120;
constexpr int StoreTabWidth = 128;
constexpr int ClassicTabMinWidth = 96;
// The least widths of a tab on the 2024 bar: a pinned one shows its icon, any other its icon and enough of its name to
// be told from its neighbours, and the current one its close button too. Past them the bar scrolls. A document's tab
// on the classic bar keeps the same room for its name, beside its close button when it is the current one.
constexpr int LockedTabMinWidth = 32;
constexpr int NamedTabMinWidth = 96;
constexpr int CurrentTabMinWidth = 120;

/// The metrics that are a plain length at 100 %.
const QHash<quint32, int> &lengths()
{
    static const QHash<quint32, int> table = {
        {QStyle::PM_ScrollBarExtent, 6},
        {QStyle::PM_ScrollBarSliderMin, 30},
        {QStyle::PM_MenuPanelWidth, 9},
        {QStyle::PM_IndicatorWidth, 13},
        {QStyle::PM_IndicatorHeight, 13},
        {ZDrovStyle::PM_DrovCustom03, 40},
        {ZDrovStyle::PM_DrovTabBodyHeight, 30},
        {ZDrovStyle::PM_DrovTabHeight, 40},
        {ZDrovStyle::PM_DrovTabTopOffset, 0},
        {ZDrovStyle::PM_DrovTabOuterRadius, 4},
        {ZDrovStyle::PM_DrovHeaderBarDragInset, 2},
        {ZDrovStyle::PM_DrovTabSeparatorHeight, 20},
        {ZDrovStyle::PM_DrovTabIconSize, 16},
        {ZDrovStyle::PM_DrovTabStateIconWidth, 20},
        {ZDrovStyle::PM_DrovTabStateIconTop, 2},
        {ZDrovStyle::PM_DrovCustom11, 7},
        {ZDrovStyle::PM_DrovCustom12, 20},
        {ZDrovStyle::PM_DrovCustom13, 20},
        {ZDrovStyle::PM_DrovTabStateIconShift, 2},
        {ZDrovStyle::PM_DrovCustom16, 4},
        {ZDrovStyle::PM_DrovTabIconSpacing, 6},
        {ZDrovStyle::PM_DrovTabFocusRadius, 6},
        {ZDrovStyle::PM_DrovCustom19, 1},
        {ZDrovStyle::PM_DrovCustom1D, 35},
        {ZDrovStyle::PM_DrovCustom1E, 0},
        {ZDrovStyle::PM_DrovCustom20, 4},
        {ZDrovStyle::PM_DrovTabBarPanelOffset, 8},
        {ZDrovStyle::PM_DrovTabBarSeparatorWidth, 16},
        {ZDrovStyle::PM_DrovTabExtraTextMinWidth, 180},
    };
    return table;
}

int scaledHint(const QString &themeClass, const QString &property, int defaultValue)
{
    return ZLiteStyle::scaled(ZDrawHelper::getHintFromTheme(themeClass, property, defaultValue));
}

int tabSpacing(const QString &barClass)
{
    return ZDrovUtils::usingFatTabBar() ? -ZLiteStyle::scaled(FatTabOverlap) : scaledHint(barClass, "spacing", 0);
}

int headerBarSpace(const QStyleOption *option, const QWidget *widget)
{
    if (ZDrovUtils::usingFatTabBar())
        return -ZLiteStyle::scaled(FatTabOverlap);
    const auto *header = qstyleoption_cast<const ZDrovStyleOptionDrovHeaderBar *>(option);
    if (!header)
        return 0;
    const QString themeClass = widget ? widget->metaObject()->className() : "";
    return header->singleLine ? scaledHint(themeClass, "space-singleline", 1) : scaledHint(themeClass, "space", 10);
}

int tabBarWidthCompressionThreshold()
{
    static const int threshold = ZDrovUtils::tabBarCommercialCollapsable()
                                     ? ZCCCommonSettings().value("tabBarWidthCompressionThreshold", 960).toInt()
                                     : 0;
    return threshold;
}

int createNewPanelCenterPopupWidth()
{
    static const int width =
        ZLiteStyle::scaled(zrt::ZCommonSettings().value("createNewPanelCenterPopupWidth", 1920).toInt());
    return width;
}

bool isLocked(const ZDrovStyleTab *option, const QWidget *widget)
{
    const auto *tab = qobject_cast<const ZDrovTab *>(widget);
    return option ? option->locked : tab && tab->isLock();
}

bool isChecked(const ZDrovStyleTab *option, const QWidget *widget)
{
    const auto *tab = qobject_cast<const ZDrovTab *>(widget);
    return option ? option->state.testFlag(QStyle::State_Sunken) : tab && tab->isChecked();
}

int startTabMaxWidth(const ZDrovStyleTab *tab)
{
    if (!ZDrovUtils::isTabBar2024Enabled())
        return ZLiteStyle::scaled(StartTabWidth);
    if (!isShellIndependentMode()) {
        const int extra = zrt::zcmc::support("CustomIconWidth")
                              ? zrt::zcmc::intValue("CustomIconWidth", "drovFatTabPositiveOffset")
                              : 0;
        return ZLiteStyle::scaled(extra + StartTabWidth);
    }
    const bool withoutIcon =
        !zrt::zcmc::support("PdfDrovStyleStandAlone")
        && drovApp->startupInfo()->getIndependentAppType() != ZDrovStartup::IndependentAppType::None;
    return ZLiteStyle::scaled(withoutIcon ? 21 : 41) + tab->fontMetrics.horizontalAdvance(tab->text);
}

} // namespace

int ZDrovStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    if (const auto length = lengths().constFind(metric); length != lengths().cend())
        return scaled(*length);

    switch (quint32(metric)) {
    case PM_MaximumDragDistance:
        return -1;
    case PM_DockWidgetSeparatorExtent:
        return 1;
    case PM_MenuVMargin:
        return menuVerticalMargin(option, widget);
    case PM_DrovTabBarSpacing:
        return tabSpacing("ZDrovTabBar");
    case PM_DrovSubTabBarSpacing:
        return tabSpacing("ZDrovSubTabBar");
    case PM_DrovHeaderBarSpace:
        return headerBarSpace(option, widget);
    case PM_DrovLiteCustom1A:
        return ZLiteStyle::pixelMetric(PM_LiteMenuIconSpacing, option, widget);
    case PM_DrovWidgetSpacing:
        return scaledHint(ZDrawHelper::getObjectThemeClassName(widget), ZDrawHelper::Prop_Spacing, 2);
    case PM_DrovTabTextMinWidth:
        return ZDrovUtils::tabBar202308PatchEnabled() ? 0 : scaled(76);
    case PM_DrovCustom1A:
        return 400;
    case PM_DrovTabMaxWidth:
        return tabMaxWidth(option, widget);
    case PM_DrovTabMinWidth:
        return tabMinWidth(option, widget);
    case PM_DrovTabBarWidthCompressionThreshold:
        return scaled(tabBarWidthCompressionThreshold());
    case PM_DrovCreateNewPanelCenterPopupWidth:
        return createNewPanelCenterPopupWidth();
    default:
        return ZLiteStyle::pixelMetric(metric, option, widget);
    }
}

int ZDrovStyle::menuVerticalMargin(const QStyleOption *option, const QWidget *widget) const
{
    const QGraphicsEffect *effect = widget ? widget->graphicsEffect() : nullptr;
    const bool legacy = widget && widget->property(ZLiteUi::Prop_UseLegacyQtStyle).toBool();
    if (styleHint(SH_LiteMenu, option, widget) || legacy || (effect && effect->isEnabled()))
        return ZLiteStyle::pixelMetric(PM_MenuVMargin, option, widget);
    return -scaled(2);
}

int ZDrovStyle::tabBarSideMargins() const
{
    const QMargins margins = marginsMetric(MM_DrovTabBar);
    return margins.left() + margins.right();
}

int ZDrovStyle::tabMaxWidth(const QStyleOption *option, const QWidget *widget) const
{
    const auto *tab = qstyleoption_cast<const ZDrovStyleTab *>(option);
    int width = scaled(ZDrovUtils::isTabBar2024Enabled() && isLocked(tab, widget) ? LockedTabWidth : TabWidth);
    if (!tab)
        return width;
    if (tab->pageType == ZDrovPluginWidget::pageStartPage)
        width = startTabMaxWidth(tab);
    else if (tab->pageType == ZDrovPluginWidget::pagePlexa)
        width = scaled(StoreTabWidth);
    return ZDrovUtils::tabBar202310PatchEnabled() ? width + tabBarSideMargins() : width;
}

int ZDrovStyle::tabMinWidth(const QStyleOption *option, const QWidget *widget) const
{
    const auto *tab = qstyleoption_cast<const ZDrovStyleTab *>(option);
    const bool startTab = tab && tab->pageType == ZDrovPluginWidget::pageStartPage;

    if (ZDrovUtils::isTabBar2024Enabled()) {
        if (!startTab) {
            const int least = isLocked(tab, widget)    ? LockedTabMinWidth
                              : isChecked(tab, widget) ? CurrentTabMinWidth
                                                       : NamedTabMinWidth;
            return scaled(least) + tabBarSideMargins();
        }
        if (isShellIndependentMode() || styleHint(SH_DrovStartTabLogo, option, widget))
            return pixelMetric(PM_DrovTabMaxWidth, option, widget);
        return scaled(48) + tabBarSideMargins();
    }

    // A document's tab gives up width before its strip scrolls, down to the room for its icon and the start of its
    // name.
    const int documentTab = scaled(isChecked(tab, widget) ? CurrentTabMinWidth : ClassicTabMinWidth);
    if (!tab)
        return documentTab;
    const bool entryTab =
        startTab || tab->pageType == ZDrovPluginWidget::pagePlexa || tab->pageType == ZDrovPluginWidget::pageWhatsNew;
    // Without the collapsing bar the entry tabs keep their width.
    if (!ZDrovUtils::tabBarCommercialCollapsable())
        return entryTab ? pixelMetric(PM_DrovTabMaxWidth, option, widget) : documentTab;
    if (startTab && hasBrandedStartTab())
        return pixelMetric(PM_DrovTabMaxWidth, option, widget);
    if (entryTab)
        return ZDrovUtils::tabBar202310PatchEnabled() ? scaled(42) + tabBarSideMargins() : scaled(46);
    return documentTab;
}
