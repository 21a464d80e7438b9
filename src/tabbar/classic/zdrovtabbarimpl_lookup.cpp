/*
 * Answers questions about tabs across the two strips as if they were one row. Bar indices count
 * the fixed tabs first and the scrolling tabs after them, and methods that ask the scrolling strip
 * subtract or add fixedTabCount(). Searches rely on a missing tab being null and a missing index
 * being negative.
 */
#include "zdrovtabbarimpl.h"

#include "tabbar/subtabbar/zdrovsubtabbar.h"
#include "tabs/tab/zdrovtab.h"

int ZDrovTabBarImpl::fixedTabCount() const
{
    return m_fixedTabBar->count();
}

int ZDrovTabBarImpl::flexibleTabCount() const
{
    return m_scrollTabBar->count();
}

ZDrovTab *ZDrovTabBarImpl::currentTab() const
{
    return m_currentTab;
}

ZDrovTab *ZDrovTabBarImpl::previousCurrentTab() const
{
    return m_previousTab;
}

ZDrovTab *ZDrovTabBarImpl::tabAt(int index) const
{
    // With 2 fixed tabs, index 1 is asked of the fixed strip and index 4 becomes index 2 of the
    // scrolling strip. A negative index goes to the fixed strip.
    return index < fixedTabCount() ? m_fixedTabBar->tabAt(index) : m_scrollTabBar->tabAt(index - fixedTabCount());
}

QList<ZDrovTab *> ZDrovTabBarImpl::visibleTabs() const
{
    // Hidden tabs are left out, so positions in this list can differ from the bar indices that
    // tabAt takes.
    QList<ZDrovTab *> tabs = m_fixedTabBar->tabs() + m_scrollTabBar->tabs();
    tabs.erase(std::remove_if(tabs.begin(), tabs.end(), std::not_fn(&QWidget::isVisible)), tabs.end());
    return tabs;
}

ZDrovTab *ZDrovTabBarImpl::visibleTabAt(int index) const
{
    // QList::value gives null for an index outside the list, so callers need no range check but
    // must expect null.
    return visibleTabs().value(index);
}

ZDrovTab *ZDrovTabBarImpl::lastTab() const
{
    return visibleTabBeside(nullptr, -1, false);
}

ZDrovTab *ZDrovTabBarImpl::visibleTabBeside(ZDrovTab *tab, int step, bool wrap) const
{
    const int total = count();
    const int own = indexOf(tab);
    // Without a starting tab, a step of -1 begins at count(), so among 5 tabs index 4 is tried
    // first; a step of 1 begins at -1 and tries 0 first.
    int index = own < 0 && step < 0 ? total : own;
    for (int tried = 0; tried < total; ++tried) {
        // Adding the total keeps the remainder from going negative: from 0 with step -1 and 5
        // tabs, (0 - 1 + 5) % 5 is 4. This holds for steps no longer than the row.
        index = wrap ? (index + step + total) % total : index + step;
        if (ZDrovTab *candidate = tabAt(index); candidate && candidate != tab && candidate->isVisible())
            return candidate;
    }
    return nullptr;
}

ZDrovTab *ZDrovTabBarImpl::findTab(ZDrovSubPage *subPage) const
{
    ZDrovTab *fixed = m_fixedTabBar->findTab(subPage);
    return fixed ? fixed : m_scrollTabBar->findTab(subPage);
}

int ZDrovTabBarImpl::indexOf(ZDrovTab *tab) const
{
    const int scrolling = m_scrollTabBar->indexOf(tab);
    return scrolling < 0 ? m_fixedTabBar->indexOf(tab) : fixedTabCount() + scrolling;
}

ZDrovSubTabBar *ZDrovTabBarImpl::subTabBarOfTab(ZDrovTab *tab) const
{
    for (ZDrovSubTabBar *strip : {m_fixedTabBar, m_scrollTabBar}) {
        if (strip->indexOf(tab) >= 0)
            return strip;
    }
    return nullptr;
}

int ZDrovTabBarImpl::firstUnlockedTabIndex(int from) const
{
    // The loop has no upper bound of its own; it ends at the null that tabAt gives past the last
    // tab.
    for (int index = from; const ZDrovTab *tab = tabAt(index); ++index) {
        if (!tab->isLock())
            return index;
    }
    return -1;
}

bool ZDrovTabBarImpl::isDetachBlocked(QWidget *tab) const
{
    // Fixed tabs stay in the bar, and so does the only tab left in the scrolling strip.
    return m_fixedTabBar->indexOf(tab) >= 0 || (m_scrollTabBar->indexOf(tab) >= 0 && flexibleTabCount() == 1);
}

// Fixed tabs never move. A target before the scrolling strip or past its end puts the tab at its end; a source that
// names no scrolling tab moves nothing, and so answers false rather than reporting a move that did not happen.
bool ZDrovTabBarImpl::moveTab(int from, int to)
{
    // Equal indices answer true without asking the strip, whichever strip they point into.
    return from == to || m_scrollTabBar->moveTab(from - fixedTabCount(), to - fixedTabCount());
}

QWidget *ZDrovTabBarImpl::commercialButton(const QString &objectName) const
{
    for (QWidget *widget : m_entryWidgets) {
        if (widget && widget->objectName().compare(objectName, Qt::CaseInsensitive) == 0)
            return widget;
    }
    return nullptr;
}
