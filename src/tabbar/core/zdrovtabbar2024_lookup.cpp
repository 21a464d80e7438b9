#include "zdrovtabbar2024_p.h"

#include "diagnostics/trace/zperfscope.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "tabbar/common/tabbarutil.h"
#include "tabs/tab/zdrovtab.h"
#include "util/shelllog.h"

namespace {

using Bar = ZDrovTabBar2024;

bool isStartTab(const ZDrovTab *tab)
{
    return tabSubPageType(tab) == ZDrovPluginWidget::pageStartPage;
}

bool passes(const QWidget *widget, Bar::VisibilityFilter visibility)
{
    return visibility == Bar::AnyVisibility || widget->isVisible() == (visibility == Bar::VisibleOnly);
}

bool passes(const ZDrovTab *tab, Bar::CurrentLayout layout, Bar::TabFilter filter)
{
    return !filter.testFlag(layout == Bar::FixedLayout ? Bar::SkipFixed : Bar::SkipFlexible)
           && !filter.testFlag(tab->isVisible() ? Bar::SkipVisible : Bar::SkipHidden)
           && !filter.testFlag(tab->isLock() ? Bar::SkipLocked : Bar::SkipUnlocked);
}

} // namespace

ZDrovTab *ZDrovTabBar2024Private::findTabIf(const std::function<bool(ZDrovTab *)> &accepts) const
{
    for (ZDrovTab *tab : tabQueue) {
        if (tabTable.liveTab(tab) && accepts(tab))
            return tab;
    }
    return nullptr;
}

ZDrovTab *ZDrovTabBar2024Private::findTabEx(TabFilter filter) const
{
    return findTabIf([&](ZDrovTab *tab) { return passes(tab, layoutOf(tab), filter) && !isStartTab(tab); });
}

ZDrovTab *ZDrovTabBar2024Private::findTabBeside(int origin, int step, TabFilter filter, bool wrap) const
{
    const int size = tabQueue.size();
    for (int distance = 1; distance <= size; ++distance) {
        int index = origin + step * distance;
        if (wrap)
            index = (index + size) % size;
        if (index < 0 || index >= size || index == origin)
            break;
        if (ZDrovTab *tab = tabTable.liveTab(tabQueue.at(index)); tab && passes(tab, layoutOf(tab), filter))
            return tab;
    }
    return nullptr;
}

// Only a document tab with that id answers: a tab that shows no document, or a document that has no id yet, must
// never be handed another document's window to take over. So id 0 names no tab: taken as the first tab that shows no
// document, it would always name the start tab, which would then show the next page in place of the start page.
ZDrovTab *ZDrovTabBar2024Private::findTabBySubPageId(qint64 id) const
{
    if (id == 0)
        return nullptr;
    return findTabIf([id](ZDrovTab *tab) {
        const auto *document = qobject_cast<ZDrovArdoSubPage *>(tab->subPage());
        return document && document->getID() == id;
    });
}

ZDrovTab *ZDrovTabBar2024Private::findTabByFileId(const QString &fileId) const
{
    return fileId.isEmpty() ? nullptr : findTabIf([&](ZDrovTab *tab) { return tabFileId(tab) == fileId; });
}

bool ZDrovTabBar2024Private::canDetach(QWidget *widget) const
{
    if (!itemPropertiesMap.contains(widget))
        return true;
    const ZDrovTab *tab = tabTable.liveTab(widget);
    return tab && !isStartTab(tab) && itemPropertiesMap.value(widget).draggable
           && q->countTabs(FixedLayout, Bar::VisibleOnly) + q->countTabs(FlexibleLayout, Bar::VisibleOnly) > 1;
}

bool ZDrovTabBar2024::isDetachBlocked(QWidget *tab) const
{
    return !d->canDetach(tab);
}

int ZDrovTabBar2024::count() const
{
    return d->tabQueue.size();
}

int ZDrovTabBar2024::countTabs(CurrentLayout layout, VisibilityFilter visibility) const
{
    int count = 0;
    if (layout == CommercialLayout) {
        for (const QWidget *widget : widgetsIn(d->commercialLayout))
            count += passes(widget, visibility);
        for (const QObject *widget : qAsConst(d->nonTabWidgets))
            count += passes(static_cast<const QWidget *>(widget), visibility);
        return count;
    }
    for (const ZDrovTab *tab : tabsOf(layout))
        count += !isStartTab(tab) && passes(tab, visibility);
    return count;
}

int ZDrovTabBar2024::fixedTabCount() const
{
    return countTabs(FixedLayout);
}

int ZDrovTabBar2024::flexibleTabCount() const
{
    return countTabs(FlexibleLayout);
}

QList<ZDrovTab *> ZDrovTabBar2024::tabsOf(CurrentLayout layout) const
{
    QList<ZDrovTab *> tabs;
    for (ZDrovTab *tab : qAsConst(d->tabQueue)) {
        if (d->tabTable.liveTab(tab) && d->layoutOf(tab) == layout)
            tabs.append(tab);
    }
    return tabs;
}

ZDrovTab *ZDrovTabBar2024::tabAt(int globalIndex) const
{
    ZDrovTab *tab = d->tabQueue.value(globalIndex);
    const TabTable::State state = d->findTabByWidget(tab);
    if (!tab || state == TabTable::LiveTab)
        return tab;
    DROV_LOG_WARNING(QString("The widget(%1) is not an alive tab, state: %2.").arg(toHexString(tab)).arg(state));
    return nullptr;
}

// The index is a place in the layout of the area, as relativeIndexOf() gives it: the widgets there that are no tabs
// count too.
ZDrovTab *ZDrovTabBar2024::tabAt(int index, CurrentLayout layout) const
{
    const int globalIndex = d->globalIndexOf(layout, index);
    if (globalIndex < 0 || globalIndex >= count()) {
        DROV_LOG_WARNING(QString("Bad global index %1 mapped from { layout: %2, relativeIndex: %3 }.")
                             .arg(globalIndex)
                             .arg(layout)
                             .arg(index));
        return nullptr;
    }
    return tabAt(globalIndex);
}

ZDrovTab *ZDrovTabBar2024::visibleTabAt(int globalIndex) const
{
    ZDrovTab *tab = tabAt(globalIndex);
    return tab && tab->isVisible() ? tab : nullptr;
}

ZDrovTab *ZDrovTabBar2024::firstTab(TabFilter filter) const
{
    return d->findTabEx(filter);
}

ZDrovTab *ZDrovTabBar2024::lastTab() const
{
    return d->findTabBeside(count(), -1, {}, false);
}

ZDrovTab *ZDrovTabBar2024::nextTab(bool wrap) const
{
    return nextTab(currentTab(), wrap, {});
}

ZDrovTab *ZDrovTabBar2024::nextTab(ZDrovTab *tab, bool wrap, TabFilter filter) const
{
    return d->findTabBeside(indexOf(tab), 1, filter, wrap);
}

ZDrovTab *ZDrovTabBar2024::previousTab(bool wrap) const
{
    return previousTab(currentTab(), wrap, {});
}

ZDrovTab *ZDrovTabBar2024::previousTab(ZDrovTab *tab, bool wrap, TabFilter filter) const
{
    // A tab that is not in the bar, or none, has the whole bar before it, as it has the whole bar after it.
    const int index = indexOf(tab);
    return d->findTabBeside(index < 0 ? count() : index, -1, filter, wrap);
}

ZDrovTab *ZDrovTabBar2024::findTab(ZDrovSubPage *subPage) const
{
    ZPerfScope perf("ZDrovTabBar2024::findTab");
    ZDrovTab *found = d->findTabIf([subPage](ZDrovTab *tab) { return tab->subPage() == subPage; });
    if (!found) {
        DROV_LOG_WARNING(
            QString("No tab associated with the subPage(%1) among %2 tabs.").arg(toLogString(subPage)).arg(count()));
    }
    return found;
}

int ZDrovTabBar2024::indexOf(ZDrovTab *tab) const
{
    return d->tabQueue.indexOf(tab);
}

int ZDrovTabBar2024::relativeIndexOf(ZDrovTab *tab) const
{
    DROV_LOG_INFO(QString("tab: %1.").arg(toHexString(tab)));
    return tab ? d->indexInLayout(tab) : -1;
}

int ZDrovTabBar2024::firstUnlockedFixedTabIndex() const
{
    return indexOf(d->findTabEx(SkipFlexible | SkipLocked));
}

// The fixed tabs come first, and so win over a tab that is scrolled out of sight behind them.
QWidget *ZDrovTabBar2024::widgetAt(const QPoint &globalPos) const
{
    return d->findTabIf([&](ZDrovTab *tab) { return tab->isVisible() && globalRect(tab).contains(globalPos); });
}
