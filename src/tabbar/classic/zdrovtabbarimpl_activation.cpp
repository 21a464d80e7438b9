#include "zdrovtabbarimpl.h"

#include "docpages/subpage/zdrovardosubpage.h"
#include "dozovov/widgets/zscrollwidget.h"
#include "tabbar/subtabbar/zdrovsubtabbar.h"
#include "tabs/buttons/zcompanytabbuttonctrl.h"
#include "tabs/buttons/zdrovnewtabbutton.h"
#include "tabs/tab/zdrovtab.h"
#include "util/shelllog.h"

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
    tab->raise();
    QMetaObject::invokeMethod(this, &ZDrovTabBarImpl::scrollToCurrentTab, Qt::QueuedConnection);
    emit currentTabChanged(tab);
    update();
}

void ZDrovTabBarImpl::scrollToCurrentTab()
{
    m_scrollWidget->ensureWidgetVisible(m_currentTab);
    showStartOfTabBeforeCurrent();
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
