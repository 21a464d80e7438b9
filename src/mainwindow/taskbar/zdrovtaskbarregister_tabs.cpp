/*
 * Gives each visible page tab a taskbar button and keeps the buttons in the order of the tab bar.
 * A tab's button is a proxy object that hangs on the tab, and its presence tells the other methods
 * whether there is anything to update. registerVisibleTabs() makes the proxies that are lacking
 * and can be repeated freely; unregisterTab() takes one down. Pictures of a page are taken just
 * before it leaves the screen, on a change of tab or when the window is minimised.
 */
#include "zdrovtaskbarregister.h"

#include "izdrovtaskbar.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/window/zdrovcentralsubpages.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/model/zdrovsubpage.h"
#include "tabbar/common/zdrovtabbar.h"
#include "tabs/tab/zdrovtab.h"
#include "zdrovtaskbartabwin.h"

namespace {

// Only page tabs have one, and only in the multi-taskbar mode.
ZDrovTaskbarTabWin *proxyOf(const ZDrovTab *tab)
{
    return tab ? tab->getTaskBarProxyTabWin() : nullptr;
}

} // namespace

bool ZDrovTaskbarRegister::isPageTab(const ZDrovTab *tab)
{
    return tab && tab->subPage() && tab->subPage()->pageType() != ZDrovPluginWidget::pageStartPage;
}

// Goes by the order of the bar, and is empty without one. Each tab in the list has a sub-page, so
// callers use subPage() unchecked.
QList<ZDrovTab *> ZDrovTaskbarRegister::pageTabs() const
{
    QList<ZDrovTab *> tabs;
    const ZDrovTabBar *bar = tabBar();
    for (int index = 0; bar && index < bar->count(); ++index) {
        if (isPageTab(bar->tabAt(index)))
            tabs << bar->tabAt(index);
    }
    return tabs;
}

QList<ZDrovTab *> ZDrovTaskbarRegister::visiblePageTabs() const
{
    QList<ZDrovTab *> tabs;
    for (ZDrovTab *tab : pageTabs()) {
        // A tab that has just been added is not on the screen yet, nor is any before the window is shown.
        if (tab->subPage()->isVisible())
            tabs << tab;
    }
    return tabs;
}

// To be called once for a window, as it is on registration; a second call would connect every slot
// twice.
void ZDrovTaskbarRegister::followTabButtons()
{
    const ZDrovTabBar *bar = tabBar();
    if (!bar || !isMultiTaskbarMode())
        return;
    connect(bar, &ZDrovTabBar::tabAboutToRemove, this, &ZDrovTaskbarRegister::unregisterTab);
    connect(bar, &ZDrovTabBar::tabBeforeActive, this, &ZDrovTaskbarRegister::onTabBeforeActive);
    connect(bar, &ZDrovTabBar::tabMoveFinished, this, &ZDrovTaskbarRegister::onTabMoveFinished);
    // A change of lock takes the same path as a move, which places the button afresh by the tab's
    // present index.
    connect(bar, &ZDrovTabBar::tabLockChanged, this, &ZDrovTaskbarRegister::onTabMoveFinished);
    connect(bar, &ZDrovTabBar::tabIconChanged, this, &ZDrovTaskbarRegister::onTabIconChanged);
    connect(bar, &ZDrovTabBar::tabVisibleChanged, this, &ZDrovTaskbarRegister::onTabVisibleChanged);
}

void ZDrovTaskbarRegister::registerVisibleTabs()
{
    if (!m_registered || !isMultiTaskbarMode())
        return;
    // Moving each to the end in turn leaves them in the order of the bar.
    for (ZDrovTab *tab : visiblePageTabs())
        registerTab(tab, nullptr);
}

// Makes the button if the tab has none, then places it before that of the other tab. A null tab,
// or one without a button, puts it at the end.
void ZDrovTaskbarRegister::registerTab(ZDrovTab *tab, const ZDrovTab *before)
{
    IZDrovTaskbar &taskbar = IZDrovTaskbar::instance();
    if (!proxyOf(tab)) {
        tab->setTaskBarProxyTabWin(new ZDrovTaskbarTabWin(tab, m_appId, this));
        if (!taskbar.registerTab(proxyOf(tab), m_window))
            return;
    }
    taskbar.setTabOrder(proxyOf(tab), proxyOf(before));
}

void ZDrovTaskbarRegister::unregisterTab(ZDrovTab *tab)
{
    if (ZDrovTaskbarTabWin *proxy = proxyOf(tab)) {
        // The taskbar lets go of the proxy while it still exists, and the tab's pointer is cleared
        // before the object goes.
        IZDrovTaskbar::instance().unregisterTab(proxy);
        tab->setTaskBarProxyTabWin(nullptr);
        delete proxy;
    }
}

void ZDrovTaskbarRegister::registerLeavingTab(ZDrovTab *leaving)
{
    // The buttons come first: the tab being left may not have a proxy yet, and without one no
    // picture is taken.
    registerVisibleTabs();
    if (ZDrovTaskbarTabWin *proxy = proxyOf(leaving))
        proxy->grabWindow(true, true);
}

void ZDrovTaskbarRegister::activateTabButton(ZDrovTab *tab)
{
    // Both pictures are out of date after a change: that of the tab just left and that of the one
    // now shown.
    if (ZDrovTaskbarTabWin *previous = proxyOf(tabBar()->previousCurrentTab()))
        previous->invalidateIconicBitmaps();
    if (ZDrovTaskbarTabWin *proxy = proxyOf(tab)) {
        proxy->invalidateIconicBitmaps();
        IZDrovTaskbar::instance().setTabActive(proxy, m_window);
    }
}

void ZDrovTaskbarRegister::onTabVisibleChanged(ZDrovTab *tab)
{
    // All visible tabs are registered again, not just this one, because each goes to the end in
    // turn and the order would suffer otherwise.
    if (visiblePageTabs().contains(tab))
        registerVisibleTabs();
    else
        unregisterTab(tab);
}

void ZDrovTaskbarRegister::onTabBeforeActive(ZDrovTab *tab)
{
    const ZDrovTab *current = currentTab();
    ZDrovTaskbarTabWin *proxy = proxyOf(current);
    // The picture shows what is on the screen, so it is taken only while the current tab's page is
    // the one displayed. Without a current tab the proxy is null, and the test ends before current
    // is used.
    if (!proxy || current == tab || m_window->isClosing() || !current->isVisible()
        || current->subPage() != m_window->centralArea()->subPages()->currentSubPage())
        return;
    if (m_window->isMinimized())
        proxy->invalidateIconicBitmaps();
    else
        proxy->grabWindow(true, true);
}

void ZDrovTaskbarRegister::onTabMoveFinished(ZDrovTab *tab)
{
    const QList<ZDrovTab *> tabs = visiblePageTabs();
    // With C moved to the front of A and B, its index is 0 and it goes before A. For the last tab,
    // value() is past the end and gives null, which means the end.
    if (const int index = tabs.indexOf(tab); index >= 0 && proxyOf(tab))
        registerTab(tab, tabs.value(index + 1));
}

void ZDrovTaskbarRegister::onTabIconChanged(ZDrovTab *tab)
{
    if (ZDrovTaskbarTabWin *proxy = proxyOf(tab))
        proxy->updateIcon();
}

void ZDrovTaskbarRegister::onWindowMinimizing()
{
    if (ZDrovTaskbarTabWin *proxy = proxyOf(currentTab())) {
        // Has to run while the page is still on the screen, as has the reading of the frame's
        // size.
        proxy->grabWindow(true, false);
        m_lastFrameSize = ZDrovTaskbarTabWin::windowFrameSize(m_window);
    }
}
