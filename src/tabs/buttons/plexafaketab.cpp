#include "plexafaketab.h"

#include "app/zdrovapplication.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/theme/zuiopt.h"
#include "mainwindow/zdrovmainwindow.h"
#include "style/metrics/zdrovstyle.h"
#include "tabbar/common/zdrovtabbar.h"
#include "tabs/tab/zdrovtab.h"
#include "util/settings/zdrovutils.h"

#include <QApplication>

namespace plexafaketab {
namespace {

constexpr int TextWidth = 60;
constexpr int IconArea = 38;
constexpr int CloseRoom = 24;
constexpr int DefaultRadius = 3;

QMargins applicationMargins(ZDrovStyle::ZMargnsMetric key)
{
    return ZDrovStyle::marginsMetric(QApplication::style(), key);
}

bool isPatchedFatBar()
{
    return ZDrovUtils::usingFatTabBar() && ZDrovUtils::tabBar202308PatchEnabled();
}

} // namespace

QRect normalCloseButtonRect(const QWidget *button, const QSize &closeSize)
{
    const QMargins extend = applicationMargins(ZDrovStyle::MM_DrovTabBackground);
    const int top = ZDrovStyle::pixelMetric(button->style(), ZDrovStyle::PM_DrovTabTopOffset) + extend.top();
    const int right = applicationMargins(ZDrovStyle::MM_DrovTabContent).right() + extend.right();
    QRect area = button->rect().adjusted(0, top, -right, 0);
    return zuiopt::cutRectRight(area, closeSize).adjusted(0, 1, 0, 0);
}

int plexaTextWidth(bool collapsed)
{
    return collapsed ? 0 : ZLiteStyle::scaled(TextWidth);
}

QSize sizeHint(const QWidget *button, int textWidth, bool collapsed)
{
    ZDrovStyleTab option;
    option.pageType = PlexaPageType;
    const int iconArea = isPatchedFatBar()
                             ? ZDrovStyle::pixelMetric(button->style(), ZDrovStyle::PM_DrovTabMinWidth, &option, button)
                             : ZLiteStyle::scaled(IconArea);
    int width = textWidth + iconArea;
    if (!collapsed) {
        width += ZLiteStyle::scaled(CloseRoom);
        if (isPatchedFatBar())
            width = ZDrovStyle::pixelMetric(button->style(), ZDrovStyle::PM_DrovTabMaxWidth, &option, button);
    }
    int height = ZDrovStyle::pixelMetric(button->style(), ZDrovStyle::PM_DrovTabBodyHeight);
    if (ZDrovUtils::usingFatTabBar()) {
        const QMargins fat = ZDrovStyle::marginsMetric(button->style(), ZDrovStyle::MM_DrovTabBar);
        width += fat.left() + fat.right();
        height += fat.top() + fat.bottom();
        if (ZDrovUtils::tabBar202308PatchEnabled())
            height = qMax(height, ZDrovStyle::pixelMetric(button->style(), ZDrovStyle::PM_DrovTabHeight));
    }
    return {width, height};
}

bool drawsSeparator(const QWidget *button)
{
    const ZDrovMainWindow *window = ZDrovApplication::findRelativeDrovMainWindow(button);
    const ZDrovTabBar *bar = window ? window->tabBar() : nullptr;
    if (!bar)
        return true;
    const int current = bar->indexOf(bar->currentTab());
    if (bar->count() != 1 && (current == 1 || current < 0))
        return false;
    const ZDrovTab *second = bar->count() > 1 ? bar->tabAt(1) : nullptr;
    return !(second && second->underMouse());
}

void initStyleOption(const QWidget *button, ZDrovStyleTab *option, bool menuShown, bool pressed)
{
    option->initFrom(button);
    if (menuShown || (drovApp && drovApp->isOpenPreviewInShellless()))
        option->state.setFlag(QStyle::State_MouseOver, false);
    option->state.setFlag(QStyle::State_Sunken, pressed);
    if (isPatchedFatBar()) {
        const QMargins fat = ZDrovStyle::marginsMetric(button->style(), ZDrovStyle::MM_DrovTabBar);
        const int height =
            ZDrovStyle::pixelMetric(button->style(), ZDrovStyle::PM_DrovTabBodyHeight) + fat.top() + fat.bottom();
        option->rect.setTop(option->rect.top() + qMax(0, option->rect.height() - height));
    }
    option->borderRadius = ZLiteStyle::scaled(ZDrawHelper::getHintFromTheme(
        ZDrawHelper::getObjectThemeClassName(button), ZDrawHelper::Prop_BorderRadius, DefaultRadius));
    option->drawSeparator = drawsSeparator(button);
    const ZDrovMainWindow *window = ZDrovApplication::findRelativeDrovMainWindow(button);
    option->drawFocusFrame = window && window->isFocusNavigateEnable();
    option->pageType = ZDrovUtils::usingFatTabBar() ? PlexaPageType : 0;
    option->drawShadow = false;
}

} // namespace plexafaketab
