#include "zdrovtabbarimpl.h"

#include "classiclook.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "dozovov/widgets/zscrollwidget.h"
#include "tabbar/subtabbar/zdrovsubtabbar.h"
#include "tabs/buttons/zcompanytabbuttonctrl.h"
#include "tabs/buttons/zdrovnewtabbutton.h"
#include "tabs/tab/zdrovtab.h"
#include "util/settings/zdrovutils.h"
#include "util/shelllog.h"

#include <optional>

void ZDrovTabBarImpl::setCurrentTab(ZDrovTab *tab)
{
    if (!tab || tab == m_currentTab)
        return;
    if (m_currentTab) {
        m_currentTab->setChecked(false);
        rememberInHistory(m_currentTab);
    }
    m_previousTab = m_currentTab;
    emit currentTabAboutToChange(m_previousTab, tab);

    m_currentTab = tab;
    tab->setChecked(true);
    // The current tab keeps room for its close button beside its name.
    for (ZDrovTab *changed : {m_previousTab.data(), tab}) {
        if (changed)
            changed->updateGeometry();
    }
    tab->raise();
    QMetaObject::invokeMethod(this, &ZDrovTabBarImpl::scrollToCurrentTab, Qt::QueuedConnection);
    emit currentTabChanged(tab);
    update();
}

void ZDrovTabBarImpl::scrollToCurrentTab()
{
    // Widths held while tabs are closed under the pointer stay as they are until the pointer leaves.
    const bool holding = m_scrollTabBar->isDelayResizing();
    if (!holding)
        m_scrollTabBar->widenTab(nullptr, 0);
    layOutScrollingTabsNow();
    m_scrollWidget->ensureWidgetVisible(m_currentTab);
    showStartOfTabBeforeCurrent();
    if (!holding)
        fillViewAroundCurrentTab();
}

void ZDrovTabBarImpl::layOutScrollingTabsNow()
{
    if (QLayout *row = m_scrollTabBar->layout())
        row->activate();
    m_scrollWidget->updateLayout();
}

// Brought into view at the far end of the strip, the current tab can leave the one before it cut at its start: a piece
// of a tab without its icon or its name. That tab then shows its start instead, but only as long as the current tab,
// the one the user is working in, still shows whole; where the strip cannot hold both, the current tab keeps its place.
void ZDrovTabBarImpl::showStartOfTabBeforeCurrent()
{
    if (!m_scrollWidget || !m_scrollTabBar || !m_currentTab || m_currentTab->parentWidget() != m_scrollTabBar)
        return;
    QWidget *frame = m_scrollWidget->frame();
    const int room = frame->width();
    const bool mirrored = m_scrollWidget->isRightToLeft();
    // How far from the frame's leading edge a tab begins: its left, or its right from the right edge when mirrored.
    const auto startOf = [&](const ZDrovTab *tab) {
        const QRect place(tab->mapTo(frame, QPoint()), tab->size());
        return mirrored ? room - place.x() - place.width() : place.x();
    };
    const int current = startOf(m_currentTab);
    const ZDrovTab *cut = nullptr;
    for (int index = 0; index < m_scrollTabBar->count(); ++index) {
        const ZDrovTab *tab = m_scrollTabBar->tabAt(index);
        if (!tab || tab == m_currentTab || !tab->isVisible())
            continue;
        const int start = startOf(tab);
        if (start >= 0 && start + tab->width() <= room)
            return;
        if (start < 0 && start + tab->width() > 0)
            cut = tab;
    }
    if (!cut)
        return;
    const int hidden = -startOf(cut);
    if (current + hidden + m_currentTab->width() <= room)
        m_scrollWidget->scrollTo(m_scrollWidget->position() + hidden);
}

// Where the strip scrolls, its view would end in pieces of tabs, often too little of one to show its icon or its name.
// It shows whole tabs instead, the current one among them: a tab cut at the view's leading edge comes whole into view
// where the current tab still shows whole beside it, or else goes out of view. The current tab takes the room that is
// left, and so pushes a tab cut at the trailing edge out of view.
void ZDrovTabBarImpl::fillViewAroundCurrentTab()
{
    if (!m_scrollWidget->getArrorwVisibleState() || !m_currentTab || m_currentTab->parentWidget() != m_scrollTabBar
        || !m_currentTab->isVisible())
        return;
    const int room = m_scrollWidget->frame()->width();
    const auto bodyOf = [this](const ZDrovTab *tab) { return tabBodyInView(tab); };
    // The tab whose body the view's edge cuts: the leading one, or else the trailing one.
    const auto cutAt = [&](bool leading) -> std::optional<std::pair<int, int>> {
        for (const ZDrovTab *tab : m_scrollTabBar->tabs()) {
            if (tab == m_currentTab || !tab->isVisible())
                continue;
            const auto [start, end] = bodyOf(tab);
            if (leading ? start < 0 && end > 0 : start < room && end > room)
                return std::make_pair(start, end);
        }
        return std::nullopt;
    };
    const auto [currentStart, currentEnd] = bodyOf(m_currentTab);
    if (currentStart < 0 || currentEnd > room)
        return;

    // The subclass's adjustment is for a tab brought into view; the positions here are exact.
    int widening = 0;
    if (const auto leading = cutAt(true)) {
        const auto [start, end] = *leading;
        if (currentEnd - start <= room) {
            m_scrollWidget->ZScrollWidget::scrollTo(m_scrollWidget->position() - start);
        } else {
            // At the strip's end the current tab grows by what the strip cannot scroll.
            const int furthest = qMin(0, room - m_scrollTabBar->width());
            widening = qMax(0, end - (m_scrollWidget->position() - furthest));
            if (widening > 0 && m_scrollTabBar->widenTab(m_currentTab, widening))
                layOutScrollingTabsNow();
            m_scrollWidget->ZScrollWidget::scrollTo(m_scrollWidget->position() - end);
        }
    }
    const auto trailing = cutAt(false);
    if (trailing && m_scrollTabBar->widenTab(m_currentTab, widening + room - trailing->first))
        layOutScrollingTabsNow();
}

// A tab's margins lie under its neighbours, so only its body counts.
std::pair<int, int> ZDrovTabBarImpl::tabBodyInView(const ZDrovTab *tab) const
{
    const QWidget *frame = m_scrollWidget->frame();
    QRect body = ZDrovUtils::usingFatTabBar() ? tabBodyRect(tab) : tab->contentsRect();
    body.moveTopLeft(tab->mapTo(frame, body.topLeft()));
    const int start = m_scrollWidget->isRightToLeft() ? frame->width() - body.x() - body.width() : body.x();
    return {start, start + body.width()};
}

// An arrow or a notch of the wheel moves the strip by a fixed step, which would begin the view in a piece of a tab,
// often too little of one to show its icon or its name. The view begins at a whole tab instead: going back, the tab
// cut at its leading edge comes whole into view; going on, it leaves the view.
void ZDrovTabBarImpl::beginViewAtWholeTab(bool backwards)
{
    if (!m_scrollWidget->getArrorwVisibleState())
        return;
    for (const ZDrovTab *tab : m_scrollTabBar->tabs()) {
        if (!tab->isVisible())
            continue;
        const auto [start, end] = tabBodyInView(tab);
        if (start < 0 && end > 0) {
            m_scrollWidget->ZScrollWidget::scrollTo(m_scrollWidget->position() - (backwards ? start : end));
            return;
        }
    }
}

// A tab at the edge of its strip overlaps the other strip.
void ZDrovTabBarImpl::raiseTab(ZDrovTab *tab)
{
    if (!tab)
        return;
    if (tab == m_fixedTabBar->tabAt(fixedTabCount() - 1))
        m_fixedTabBar->raise();
    else if (tab == m_scrollTabBar->tabAt(0))
        m_scrollWidget->raise();
    tab->raise();
}

void ZDrovTabBarImpl::removeSubPage(ZDrovSubPage *subPage)
{
    if (m_companyTabBtnCtrl)
        m_companyTabBtnCtrl->notifyPageRemoved(subPage);
    ZDrovTab *tab = subPage ? findTab(subPage) : nullptr;
    if (!tab)
        return;
    m_scrollWidget->setEnableUpdateArrowVisible(false);
    m_pendingRemoveTabs.append(tab);
    subTabBarOfTab(tab)->removeTab(subPage);
    emit tabRemoveFinished();
}

void ZDrovTabBarImpl::on_subTabBarAboutToRemove(ZDrovTab *tab)
{
    emit tabAboutToRemove(tab);

    // A tab that goes while it slides in never finishes being added.
    if (m_pendingAddTabs.removeAll(tab) > 0)
        m_pNewTabBtn->setHoverPaneEnabled(true);
    m_pendingRemoveTabs.removeAll(nullptr);
    m_pendingRemoveTabs.removeAll(tab);
    if (m_pendingRemoveTabs.isEmpty()) {
        m_scrollWidget->setEnableUpdateArrowVisible(true);
        updateFixedTabsCompaction();
    }

    activateSuccessorOf(tab);
    if (count() <= 2 && !m_pNewTabBtn->isTextShown())
        m_pNewTabBtn->showText();
    // A tab of the fixed strip, or a hidden one, has never been counted.
    const bool counted = m_scrollTabBar->indexOf(tab) >= 0 && tab->isVisible();
    updateEntryIcon(m_scrollTabBar->visibleTabCount() - (counted ? 1 : 0));
}

void ZDrovTabBarImpl::activateSuccessorOf(ZDrovTab *tab)
{
    const OpenedTabsMap::Successors successors = m_openerGroups.remove(tab);
    if (tab != m_currentTab)
        return;
    if (successors.opener) {
        successors.opener->activate();
        return;
    }
    for (const int step : {1, -1}) {
        for (ZDrovTab *other = tab; (other = visibleTabBeside(other, step, false));) {
            if (successors.siblings.contains(other)) {
                other->activate();
                return;
            }
        }
    }
    // Siblings that are all hidden leave no successor among them; the current tab still goes, and the window must
    // not be left without one, so its neighbour takes its place as for a tab outside the groups.
    activateNeighbourTab();
}

// Only a document tab with that id answers: a document that has no id yet (0) must never be handed another
// document's window to take over.
void ZDrovTabBarImpl::on_requestChangeTabReAttachEnable(qint64 windowId, qint64 documentId, const QString &fullPath)
{
    DROV_LOG_INFO(QString("winId: %1, id: %2, fullPath: %3.").arg(windowId).arg(documentId).arg(fullPath));
    if (documentId == 0)
        return;
    for (int index = 0; ZDrovTab *tab = tabAt(index); ++index) {
        const auto *document = qobject_cast<ZDrovArdoSubPage *>(tab->subPage());
        if (document && document->getID() == documentId) {
            tab->setAllowReAttachSubwindow(true);
            return;
        }
    }
}

void ZDrovTabBarImpl::onTabTitleChanged(ZDrovTab *tab)
{
    emit tabTitleChanged(tab);
    if (m_recompactOnTitleChange)
        updateFixedTabsCompaction();
}
