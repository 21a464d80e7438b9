#include "zdrovshortcut_tab.h"

#include "app/zdrovapplication.h"
#include "dozovov/core/inputaids.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "newtaboptions.h"
#include "pages/model/zdrovsubpage.h"
#include "tabbar/common/zdrovtabbar.h"
#include "tabs/tab/zdrovtab.h"
#include "util/settings/zdrovutils.h"
#include "zrt/zcmc.h"

#include <QTimer>

namespace {

constexpr int QuickSwitchDelayMs = 150;
constexpr int QuickSwitchMinTabs = 3;

bool canSwitchTo(const ZDrovTab *tab)
{
    if (!tab || !tab->isVisible())
        return false;
    if (!tab->subPage())
        return true;
    const ZDrovPluginWidget::WidgetType type = tab->subPage()->pageType();
    if (type == ZDrovPluginWidget::pageStartPage)
        return dozovov::isAccessibilityKeyboardEnabled();
    return type != ZDrovPluginWidget::pageUserCenter;
}

void cycle(const ZDrovTabBar *bar, int step)
{
    const int current = bar->currentTab() ? bar->indexOf(bar->currentTab()) : -1;
    const int count = bar->count();
    for (int distance = 1; current >= 0 && distance < count; ++distance) {
        ZDrovTab *tab = bar->tabAt((current + count + step * distance) % count);
        if (canSwitchTo(tab)) {
            tab->activate();
            return;
        }
    }
}

void closeTab(ZDrovTab *tab)
{
    if (!tab)
        return;
    if (tab->subPage())
        tab->subPage()->setCloseMode(ZDrovSubPage::ClosedByShortcut);
    tab->tryClose();
}

} // namespace

ZDrovShortcut_Tab::ZDrovShortcut_Tab(const QString &key, QWidget *parent, Kind kind)
    : ZDrovShortcut(key, parent)
    , m_kind(kind)
{
}

ZDrovTabBar *ZDrovShortcut_Tab::tabBar() const
{
    const ZDrovHeaderBarBase *header = mainWindow() ? mainWindow()->headerBar() : nullptr;
    return header && header->getHeaderBarType() == ZDrovHeaderBarBase::TabbedHeaderBar ? header->tabBar() : nullptr;
}

void ZDrovShortcut_Tab::execute()
{
    ZDrovTabBar *bar = tabBar();
    if (!bar)
        return;
    switch (m_kind) {
    case PreviousTab:
        cycle(bar, -1);
        break;
    case NextTab:
        QTimer::singleShot(QuickSwitchDelayMs, this, &ZDrovShortcut_Tab::onDelaySwitchTab);
        break;
    case CloseTab:
        closeTab(bar->currentTab());
        break;
    case NewTab:
        newTab(bar);
        break;
    }
}

void ZDrovShortcut_Tab::onDelaySwitchTab()
{
    const ZDrovTabBar *bar = tabBar();
    if (!bar)
        return;
    // The server is asked, because this process sees no keys while a document has the focus.
    const bool ctrlHeld = QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
    ZDrovTab *previous = bar->previousCurrentTab();
    if (!ctrlHeld && bar->count() >= QuickSwitchMinTabs && previous != bar->currentTab() && canSwitchTo(previous))
        previous->activate();
    else
        cycle(bar, 1);
}

void ZDrovShortcut_Tab::newTab(ZDrovTabBar *bar)
{
    ZDrovMainWindow *window = mainWindow();
    if (ZDrovUtils::isNewTabBtnUsingSplittedStyle()) {
        const ZDrovCentralArea *area = window->centralArea();
        window->notifyShortCutNewTabTrigger(newTabOptionsFor(area ? area->currentPage() : nullptr));
        return;
    }
    const ZDrovPluginWidget::WidgetType type = window->getDrovMainPageType();
    const bool createsDocument = drovApp && drovApp->isDrovShelllessMode()
                                 && type != ZDrovPluginWidget::invalidWidgetType
                                 && zrt::zcmc::support("ShortCutNewtoNewFiles");
    if (!createsDocument)
        bar->newTab({{"from", "zdrovhotkey"}}, bar->currentTab() ? bar->currentTab()->subPage() : nullptr);
    else if (!drovApp->isOfficialIndepentComponent())
        window->notifyNewFiles({QString()}, type, ZDrovPage::ActivateLast, {}, false);
}
