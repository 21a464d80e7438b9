/*
 * Builds the text that records the open windows and their tabs, reusing a tab's text from the last
 * call unless its window is marked as changed. fileText() has windowText() gather each window's
 * tabs, and keptOf() reads those that have no valid kept text. The kept entries are replaced as a
 * whole on each call, so closed tabs drop out.
 */
#include "tabrecords.h"

#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/window/zdrovcentralsubpages.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/model/zdrovsubpage.h"
#include "windowrecord.h"

QByteArray TabRecords::fileText(const QList<QPointer<ZDrovMainWindow>> &windows)
{
    QHash<const ZDrovSubPage *, Kept> next;
    QByteArrayList texts;
    for (const ZDrovMainWindow *window : windows) {
        if (window)
            texts << windowText(window, next);
    }
    // Swapped only after the loop, as windowText() still reads the old entries while it fills the
    // new ones.
    m_kept.swap(next);
    m_changedWindows.clear();
    return ::fileText(texts);
}

// The tabs as WindowRecord::of() orders them.
QByteArray TabRecords::windowText(const ZDrovMainWindow *window, QHash<const ZDrovSubPage *, Kept> &next)
{
    const ZDrovSubPages *subPages = window->centralArea()->subPages();
    const bool changed = m_changedWindows.contains(window);
    QVector<std::pair<Kept, bool>> tabs;
    const QList<QPointer<ZDrovSubPage>> listed = subPages->subPageList();
    for (ZDrovSubPage *subPage : listed) {
        if (!subPage)
            continue;
        const auto kept = m_kept.constFind(subPage);
        const bool valid = !changed && kept != m_kept.cend() && kept->subPage == subPage;
        const Kept tab = valid ? *kept : keptOf(subPage);
        // A tab without a path is not kept either, so the next call reads it afresh.
        if (tab.path.isEmpty())
            continue;
        // A sub-page that is listed twice is recorded twice, and kept once.
        next.insert(subPage, tab);
        tabs.append({tab, subPage == subPages->currentSubPage()});
    }
    // Tabs of equal index stay in listed order: A, B, C with 2, 0, 2 become B, A, C.
    std::stable_sort(tabs.begin(), tabs.end(),
                     [](const auto &a, const auto &b) { return a.first.index < b.first.index; });

    QByteArrayList texts;
    texts.reserve(tabs.size());
    QString currentPath;
    int currentIndex = -1;
    for (const auto &[tab, isCurrent] : qAsConst(tabs)) {
        if (isCurrent) {
            currentPath = tab.path;
            // Counts only recorded tabs, after sorting: with A current in B, A, C this is 1. It
            // stays -1 when the current tab has no path.
            currentIndex = texts.size();
        }
        texts << tab.text;
    }
    return ::windowText(texts, currentPath, currentIndex);
}

TabRecords::Kept TabRecords::keptOf(ZDrovSubPage *subPage)
{
    const ZDrovWorkAreaRecoverItem item = recoverItemOf(subPage);
    if (item.path.isEmpty())
        return {};
    return {subPage, item.index, item.path, tabText(item)};
}
