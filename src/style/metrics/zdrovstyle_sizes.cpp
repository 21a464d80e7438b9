#include "zdrovstyle.h"

#include "dozovov/theme/zdrawhelper.h"
#include "pages/plugin/zdrovpluginwidget.h"
#include "styleconditions.h"
#include "util/settings/zdrovutils.h"
#include "zrt/zcmc.h"

#include <QFontMetricsF>
#include <QtMath>

namespace {

// The whole name is measured, up to the room of eleven full-width characters in the header's font; a longer one is
// cut short where it is drawn.
constexpr int MaxUserNameWidth = 132;
constexpr int StartTabLogoHeight = 24;

/// The size metrics that are a plain size at 100 %.
const QHash<int, QSize> &sizes()
{
    static const QHash<int, QSize> table = {
        {ZDrovStyle::SM_DrovMinimizeButton, {40, 30}},
        {ZDrovStyle::SM_DrovCloseButton, {40, 30}},
        {ZDrovStyle::SM_DrovRestoreMaximizeButton, {40, 30}},
        {ZDrovStyle::SM_DrovStandaloneWindowButton, {32, 24}},
        {ZDrovStyle::SM_DrovCustom06, {32, 32}},
        {ZDrovStyle::SM_DrovCustom07, {180, 40}},
        {ZDrovStyle::SM_DrovCustom08, {56, 60}},
        {ZDrovStyle::SM_DrovCustom09, {56, 54}},
        {ZDrovStyle::SM_DrovCustom0A, {36, 36}},
        {ZDrovStyle::SM_DrovHeaderAuthTip, {54, 24}},
        {ZDrovStyle::SM_DrovHeaderAuthTipIconOnly, {24, 24}},
        {ZDrovStyle::SM_DrovCustom0E, {180, 28}},
        {ZDrovStyle::SM_DrovCustom0F, {54, 28}},
        {ZDrovStyle::SM_DrovCustom10, {180, 28}},
        {ZDrovStyle::SM_DrovCustom11, {70, 56}},
        {ZDrovStyle::SM_DrovCustom13, {16, 16}},
    };
    return table;
}

bool isPage(const QStyleOption *option, ZDrovPluginWidget::WidgetType type)
{
    const auto *tab = qstyleoption_cast<const ZDrovStyleTab *>(option);
    return tab && tab->pageType == type;
}

/// At 100 %.
QMargins tabContentMargins(const QStyleOption *option)
{
    const bool startTab = isPage(option, ZDrovPluginWidget::pageStartPage);
    if (!ZDrovUtils::usingFatTabBar())
        return startTab ? QMargins(10, 7, 10, 5) : QMargins(12, 7, 8, 5);
    if (ZDrovUtils::tabBar202310PatchEnabled()
        && (isPage(option, ZDrovPluginWidget::pagePlexa) || isPage(option, ZDrovPluginWidget::pageWhatsNew)
            || (startTab && !hasBrandedStartTab())))
        return {13, 5, 13, 5};
    return ZDrovUtils::tabBar202308PatchEnabled() ? QMargins(8, 6, 8, 6) : QMargins(6, 6, 6, 6);
}

QMargins withSides(const QMargins &margins, int side)
{
    return {side, margins.top(), side, margins.bottom()};
}

int startTabLogoWidth()
{
    if (zrt::zcmc::support("CustomIconWidth"))
        return zrt::zcmc::intValue("CustomIconWidth", "drovBrandLogo");
    return ZDrovUtils::isTabBar2024Enabled() ? 80 : 86;
}

QString className(const QWidget *widget)
{
    return widget ? widget->metaObject()->className() : "";
}

} // namespace

QMargins ZDrovStyle::marginsMetric(ZMargnsMetric key, const QStyleOption *option, const QWidget *widget) const
{
    switch (key) {
    case MM_DrovTabContent:
        return dpiScaledMargins(tabContentMargins(option));
    case MM_DrovNewTabButton:
        return dpiScaledMargins(5, 0, 6, 0);
    case MM_DrovLiteCustom15:
        return ZLiteStyle::marginsMetric(MM_MenuItemIcon, option, widget);
    case MM_DrovHeaderAvatar:
        return dpiScaledMargins(2, 2, 2, 2);
    case MM_DrovTabBackground:
    case MM_DrovTabBackgroundMaximized:
        return ZDrovUtils::usingFatTabBar() ? QMargins() : dpiScaledMargins(4, 6, 4, 0);
    case MM_DrovStartPageEntry:
        return dpiScaledMargins(0, 8, 0, 8);
    case MM_DrovNewDocsTab:
        return dpiScaledMargins(16, 8, 16, 8);
    case MM_DrovTabBar:
        return ZDrovUtils::isTabBar2024Enabled() ? dpiScaledMargins(2, 4, 2, 4) : dpiScaledMargins(4, 4, 4, 4);
    case MM_DrovTabContentAtMaxWidth:
        return withSides(marginsMetric(MM_DrovTabContent, option, widget), scaled(12));
    case MM_DrovTabContentAtMinWidth: {
        const bool plainStartTab = isPage(option, ZDrovPluginWidget::pageStartPage) && !isShellIndependentMode()
                                   && !styleHint(SH_DrovStartTabLogo, option, widget);
        return withSides(marginsMetric(MM_DrovTabContent, option, widget), scaled(8) * (plainStartTab ? 2 : 1));
    }
    case MM_DrovCustom07:
        break;
    }
    return {};
}

QSize ZDrovStyle::sizeMetric(ZSizeMetric key, const QStyleOption *option, const QWidget *widget) const
{
    switch (key) {
    case SM_DrovHeaderAvatar:
        return headerAvatarSize(option, widget);
    case SM_DrovNewDocsTab:
        return newDocsTabSize(option, widget);
    case SM_DrovStartTabLogo:
        return dpiScaledSize(startTabLogoWidth(), StartTabLogoHeight);
    default:
        return sizes().contains(key) ? dpiScaledSize(sizes().value(key)) : QSize();
    }
}

QSize ZDrovStyle::headerAvatarSize(const QStyleOption *option, const QWidget *widget) const
{
    const auto *avatar = qstyleoption_cast<const ZDrovStyleOptionDrovHeaderAvatar *>(option);
    if (!avatar)
        return {};
    QSize size = dpiScaledSize(24, 24);
    if (!avatar->text.isEmpty()) {
        // At a scale that gives the letters fractions of a pixel, the room rounds up: rounded down, the name would
        // lack a fraction of its room and be cut short.
        const QFontMetricsF metrics(ZDrawHelper::getFontFromTheme(className(widget), ZDrawHelper::Prop_Text));
        const QMargins margins = marginsMetric(MM_DrovHeaderAvatar);
        const int name = qMin(qCeil(metrics.horizontalAdvance(avatar->text)), scaled(MaxUserNameWidth));
        size.setWidth(scaled(20) + scaled(4) + name + avatar->spacing + margins.left() + margins.right());
    }
    return size;
}

QSize ZDrovStyle::newDocsTabSize(const QStyleOption *option, const QWidget *widget) const
{
    const auto *tab = qstyleoption_cast<const ZDrovStyleOptionNewDocsTab *>(option);
    if (!tab)
        return {};
    QFont font = ZDrawHelper::getFontFromTheme(className(widget) + tab->textClassSuffix, ZDrawHelper::Prop_Text);
    font.setBold(true);
    const QMargins margins = marginsMetric(MM_DrovNewDocsTab) + tab->textMargins;
    const int textWidth = QFontMetrics(font).horizontalAdvance(tab->text);
    return {tab->spacing + tab->iconSize.width() + margins.left() + margins.right() + textWidth, scaled(32)};
}
