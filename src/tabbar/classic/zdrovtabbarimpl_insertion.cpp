/*
 * Puts a tab on the bar for each added sub page and finishes the work once the strip reports the
 * tab as added. The position comes from the opener, a page property or the page type, and is
 * turned from a bar index into a strip index just before insertion. addPage switches off hover and
 * arrow updates and notes the tab in m_pendingAddTabs; on_subTabBarAddFinished takes it out and
 * switches them on again. m_openerGroups remembers which tabs came from one opener, so that later
 * ones line up behind them.
 */
#include "zdrovtabbarimpl.h"

#include "backup/zdrovworkareamanagerproxy.h"
#include "dozovov/widgets/zscrollwidget.h"
#include "pages/model/zdrovpage.h"
#include "pages/model/zdrovsubpage.h"
#include "style/metrics/zdrovstyle.h"
#include "tabbar/common/tabbarutil.h"
#include "tabbar/subtabbar/zdrovsubtabbar.h"
#include "tabs/buttons/zcompanytabbuttonctrl.h"
#include "tabs/buttons/zdrovnewtabbutton.h"
#include "tabs/buttons/zdrovplexatabbuttonctrl.h"
#include "tabs/tab/zdrovtab.h"
#include "util/settings/zdrovutils.h"
#include "util/widgets/zdrovtabfilelistbutton.h"

#include <QHBoxLayout>

void ZDrovTabBarImpl::on_subPages_subPageAdded(ZDrovSubPage *subPage, int strategy, ZDrovSubPage *opener)
{
    ZDrovTab *openerTab = opener ? opener->getTab() : nullptr;
    int index = openerTab ? indexAfterOpener(openerTab, strategy) : -1;
    // The position named by the page counts only where the opener gave none. With neither, the
    // index stays -1, meaning no chosen place.
    if (const QVariant position = pageProperty(subPage, "tabPos"); index < 0 && position.isValid())
        index = position.toInt();

    ZDrovTab *tab = addPage(index, subPage);
    if (tab && openerTab) {
        // An opener outside the current groups starts afresh, and so does a page that landed in
        // the opener's own tab. In that last case there is no child to record.
        if (tab == openerTab || !m_openerGroups.contains(openerTab))
            m_openerGroups.clear();
        if (tab != openerTab)
            m_openerGroups.add(openerTab, tab);
    }

    connect(subPage, &ZDrovSubPage::visibleChanged, this, [this] {
        m_subPagesChanged = true;
        updateScrollWidgetMinimumWidth();
    });
    updateScrollWidgetMinimumWidth();
}

// Finds the bar index for a page opened from another tab, or -1 when there is no tab to insert
// before. With 2 fixed tabs, an unlocked row, the opener at 3 and its children at 4 and 5, the
// search starts at 4 and ends at 6; if count() is 6, the answer is -1.
int ZDrovTabBarImpl::indexAfterOpener(ZDrovTab *opener, int strategy)
{
    // For an opener among the fixed tabs the search starts at the first scrolling tab, since qMax
    // lifts the index to fixedTabCount().
    int index = firstUnlockedTabIndex(qMax(indexOf(opener) + 1, fixedTabCount()));
    if (index < 0)
        return -1;
    // Clearing before the children are read puts an activating page straight after its opener, not
    // behind pages opened earlier in the background.
    if (strategy != ZDrovPage::ActivateNone)
        m_openerGroups.clear();

    const QList<ZDrovTab *> children = m_openerGroups.childrenOf(opener);
    while (children.contains(tabAt(index)))
        ++index;
    return index < count() ? index : -1;
}

ZDrovTab *ZDrovTabBarImpl::addPage(int index, ZDrovSubPage *subPage)
{
    if (!subPage)
        return nullptr;
    // The new-tab button slides under the pointer meanwhile, and the tabs may overflow for a moment.
    m_pNewTabBtn->setHoverPaneEnabled(false);
    // Arrow updates come back in on_subTabBarAddFinished, once no tab is pending.
    m_scrollWidget->setEnableUpdateArrowVisible(false);

    for (ZDrovPlexaTabButtonCtrl *controller : {m_plexaTabBtnCtrl, m_coworkTabBtnCtrl}) {
        if (controller)
            controller->onSubPageAdded(subPage);
    }
    if (m_companyTabBtnCtrl)
        m_companyTabBtnCtrl->notifyPageAdded(subPage);

    const bool fixed = subPage->getTabLocation() == ZDrovSubPage::FixedTabArea;
    ZDrovSubTabBar *strip = fixed ? m_fixedTabBar : m_scrollTabBar;
    ZDrovTab *tab = strip->insertTab(prepareForPageType(index, strip, subPage), subPage);
    configureTab(tab, subPage);
    connectTab(tab);
    // A tab left out here counts as not pending later, so on_subTabBarAddFinished skips the forced
    // layout and tabAddFinished for it.
    if (!(fixed && ZDrovUtils::usingFatTabBar() && ZDrovUtils::tabBar202310PatchEnabled()))
        m_pendingAddTabs.append(tab);
    return tab;
}

// Some pages bring a position of their own, and some replace the button that opened them.
int ZDrovTabBarImpl::prepareForPageType(int index, const ZDrovSubTabBar *strip, ZDrovSubPage *subPage)
{
    const auto hide = [](QWidget *button) {
        if (button)
            button->hide();
    };
    if (isTemplateLibraryFixedTab(subPage)) {
        // The member and the m_entryWidgets entry are dropped before the deferred deletion, so
        // that neither leads to a button about to go.
        if (QWidget *button = std::exchange(m_templateLibTabBtn, nullptr)) {
            m_entryWidgets.removeAll(button);
            button->deleteLater();
        }
        return -1;
    }

    switch (subPage->pageType()) {
    case ZDrovPage::pageStartPage:
    case ZDrovPage::pageUserCenter:
        return index;
    case ZDrovPage::pagePlexa:
        if (!m_plexaTabBtn)
            break;
        // The mark is reset once it has been read, so it describes a single opening.
        if (pageProperty(subPage, "plexapage_fromfaketab").toBool())
            subPage->page()->setProperty("plexapage_fromfaketab", false);
        return 0;
    case ZDrovPage::pageGovAffairs:
        hide(m_govAffairsTab);
        return 0;
    case ZDrovPage::pageCuravel:
        hide(m_curavelTab);
        return 0;
    case ZDrovPage::pageJsapiBrowser: {
        if (pageProperty(subPage, "from").toString() == "menu")
            hide(m_whatsNewTabBtn);
        // The page's own position is taken as it stands, without subtracting the fixed tabs.
        const QVariant position = pageProperty(subPage, "tabPos");
        return position.isValid() ? position.toInt() : index;
    }
    default:
        break;
    }
    // Bar index 5 with 2 fixed tabs is index 3 in the scrolling strip. A negative index stays
    // negative.
    return strip == m_scrollTabBar ? index - fixedTabCount() : index;
}

void ZDrovTabBarImpl::configureTab(ZDrovTab *tab, ZDrovSubPage *subPage)
{
    const auto type = subPage->pageType();
    tab->setAllowContextMenu(subPage->getAllowContextMenu() && !(type == ZDrovPage::pageMarrel && m_docCompareMode));
    if (type == ZDrovPage::pageStartPage) {
        tab->setLayerZeroThicknessOnActiveHint(true);
    } else if (type == ZDrovPage::pageUserCenter) {
        tab->hide();
        followLoginStatus(tab);
    } else if (isTemplateLibraryFixedTab(subPage)) {
        protectTab(tab);
        subPage->setCanRemove(false);
    }
}

// Wires the tab's signals to the bar. The disconnect drops every connection from this tab to the
// bar, including any made elsewhere, so a lasting one belongs in this method. Without it, a reused
// tab would run each handler twice.
void ZDrovTabBarImpl::connectTab(ZDrovTab *tab)
{
    // A tab that takes another sub page comes here again.
    tab->disconnect(this);

    const auto on = [=](auto signal, auto handler) { connect(tab, signal, this, handler); };
    on(&ZDrovTab::tabHoverChanged, [=](bool hovered) {
        if (style()->styleHint(ZDrovStyle::SH_DrovTabHoverOuterCorners))
            raiseTab(hovered ? tab : currentTab());
    });
    on(&ZDrovTab::tabCheckChanged, [=](bool checked) {
        if (checked)
            raiseTab(m_currentTab);
    });
    // Activating a tab outside the opener groups ends them, so pages opened later no longer line
    // up behind the old children. Listeners of tabBeforeActive see the groups already cleared.
    on(&ZDrovTab::tabBeforeActive, [=] {
        if (!m_openerGroups.contains(tab))
            m_openerGroups.clear();
        emit tabBeforeActive(tab);
    });
    on(&ZDrovTab::tabVisibleChanged, [=] {
        updateEntryIcon(m_scrollTabBar->visibleTabCount());
        emit tabVisibleChanged(tab);
    });
    // The previous tab may be gone or may have no sub page, and then the jump does nothing.
    on(&ZDrovTab::tabTryToJumpToLastActiveSubPage, [=] {
        if (m_previousTab && m_previousTab->subPage())
            m_previousTab->subPage()->activate({}, true);
    });
    on(&ZDrovTab::tabLockChanged, [=](bool locked) { emit tabLockChanged(tab, locked); });
    on(&ZDrovTab::tabTitleChanged, [=] { onTabTitleChanged(tab); });
    on(&ZDrovTab::tabAttachToExistSubpage, [=] { emit tabAttachToExistSubpage(tab); });
    on(&ZDrovTab::tabIconChanged, [=] { emit tabIconChanged(tab); });
    on(&ZDrovTab::docViewTypeChanged, [=] { emit tabDocViewTypeChanged(); });
    on(&ZDrovTab::tabTryClose, [=] { onTabTryClose(tab, m_scrollTabBar->visibleTabCount()); });
}

void ZDrovTabBarImpl::on_subTabBarAddFinished(ZDrovTab *tab)
{
    // Null entries would keep the list from becoming empty, and the arrow updates would stay off.
    m_pendingAddTabs.removeAll(nullptr);
    const bool wasPending = m_pendingAddTabs.removeAll(tab) > 0;

    // When two tabs are added together, the first finish leaves one pending and skips this block;
    // the second brings the arrows and the layout up to date once for both.
    if (m_pendingAddTabs.isEmpty()) {
        m_scrollWidget->setEnableUpdateArrowVisible(true);
        m_scrollWidget->updateLayout();
        // A mini application has no title yet.
        m_recompactOnTitleChange =
            ZDrovUtils::tabBarCommercialCollapsable() && wasPending && tabSubPageType(tab) == ZDrovPage::pageWebMiniApp;
        // For a mini application compaction is put off, with the flag left set for the title
        // change.
        if (!m_recompactOnTitleChange)
            updateFixedTabsCompaction();
    }
    if (!ZDrovWorkAreaManagerProxy::instance()->isEnable()) {
        for (QWidget *button : {m_pTabFileListBtn, m_pCrossTerminalBtn}) {
            if (button)
                button->setVisible(m_scrollWidget->getArrorwVisibleState());
        }
    }
    // Activating the layout applies the new geometry at once, so that the scrolling below works
    // with final sizes and not with those from before the insertion.
    if (wasPending) {
        updateGeometry();
        m_mainLayout->activate();
    }
    scrollToCurrentTab();
    updateEntryIcon(m_scrollTabBar->visibleTabCount());
    if (wasPending)
        emit tabAddFinished(tab);
    m_pNewTabBtn->setHoverPaneEnabled(true);
    updateCommercialAreaState();
}
