/*
 * Puts tabs into a strip and takes them out, keeping the layout, the hover state and the listeners
 * in step. An insertion reuses a waiting tab or creates one, and then either runs the show morph
 * or jumps to its end; both ways lead to finishTabAdd. A removal by sub page goes through
 * detachTab, while a tab that asks to close itself takes a shorter path without animation signals.
 * Locking or unlocking a tab only moves it within the strip.
 */
#include "zdrovsubtabbar.h"

#include "app/zdrovapplication.h"
#include "diagnostics/trace/zperfscope.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/model/zdrovpage.h"
#include "pages/model/zdrovsubpage.h"
#include "pages/model/zdrovsubpages.h"
#include "tabbar/common/zdrovtabbar.h"
#include "tabs/tab/zdrovtab.h"
#include "util/settings/zdrovutils.h"
#include "zdrovsubtabbarlayout.h"

namespace {

constexpr int ShowAnimationMs = 400;

/// A tab that slides under a resting pointer gets no enter event.
void passHoverTo(ZDrovTab *tab)
{
    if (!tab || tab->underMouse())
        return;
    // underMouse() reads this attribute, so a second call for the same tab returns at the check
    // above.
    tab->setAttribute(Qt::WA_UnderMouse);
    tab->updateMouseHoverState();
    tab->updateCloseButtonVisibility();
}

} // namespace

ZDrovSubTabBar::ZDrovSubTabBar(QWidget *parent, ZDrovTabBar *owner, Kind kind)
    : ZDrovSubTabBarBase(parent, kind)
    , m_owner(owner)
{
    ZPerfScope perf("ZDrovSubTabBar::ZDrovSubTabBar");
    if (ZDrovUtils::tabBarDelayResizingEnabled()) {
        setAttribute(Qt::WA_Hover);
        addMorphProperty(tabDelayResizingProperty(), RestsAtOne);
    }
}

int ZDrovSubTabBar::extraWidth() const
{
    return m_owner ? m_owner->blankAreaWidth() : 0;
}

ZDrovTab *ZDrovSubTabBar::insertTab(int index, ZDrovSubPage *subPage)
{
    const QList<ZDrovTab *> all = tabs();
    // The first waiting tab is reused where it stands; the index counts only for a new tab.
    const auto waiting = std::find_if(all.cbegin(), all.cend(), std::mem_fn(&ZDrovTab::isAllowReAttachSubwindow));
    const bool reAttach = waiting != all.cend();
    ZDrovTab *tab = reAttach ? *waiting : createTab(index);
    tab->reAttachSubPage(subPage);
    if (reAttach)
        tab->show();

    const QString morph = ZDrovTab::tabShowAnimationProperty();
    emit tabAnimationStarted(tab);
    if (!reAttach && slidesIn(subPage)) {
        // The strip or the tab may be destroyed while the morph runs, so both are held weakly.
        const auto finish = [self = QPointer(this), tab = QPointer(tab)] {
            if (self && tab)
                self->finishTabAdd(tab);
        };
        tab->runMorphForward(morph, {ShowAnimationMs, QEasingCurve::OutSine, true, finish});
    } else {
        tab->stopMorph(morph, false);
        // The tab's least width grows with this morph.
        tab->forceMorphProgress(morph, 1.0);
        m_layout->invalidate();
        finishTabAdd(tab);
    }
    return tab;
}

ZDrovTab *ZDrovSubTabBar::createTab(int index)
{
    auto *tab = new ZDrovTab(this);
    connect(tab, &ZDrovTab::tabLockChanged, this, [=] { onTabLockChanged(tab); });
    connect(tab, &ZDrovTab::tabWannaClose, this, [=] { onTabWannaClose(tab); });
    connect(this, &ZDrovSubTabBar::tabDragBegin, tab, &ZDrovTab::onTabDragBegin);
    connect(this, &ZDrovSubTabBar::tabMoveFinished, tab, &ZDrovTab::onTabMoveFinished);
    m_layout->insertWidget(index, tab);
    // Sent before insertTab attaches the sub page, so a directly connected slot finds the new tab
    // still without it.
    emit countChanged();
    return tab;
}

bool ZDrovSubTabBar::slidesIn(const ZDrovSubPage *subPage) const
{
    if (!subPage || subPage->pageType() == ZDrovPage::pageStartPage)
        return false;
    if (const ZDrovMainWindow *window = ZDrovApplication::findRelativeDrovMainWindow(this);
        window && window->isBeAttaching()) {
        return false;
    }
    // With the setting on, a page with exactly one sub page shows its tab at once and a second one
    // slides in; with it off, the count that doesn't slide is two.
    const int subPagesAtOpening = ZDrovUtils::tabBarCommercialCollapsable() ? 1 : 2;
    return !subPage->page() || subPage->page()->subPages()->subPageList().size() != subPagesAtOpening;
}

void ZDrovSubTabBar::finishTabAdd(ZDrovTab *tab)
{
    m_layout->setDelayResizing(false);
    // The tab may have been taken out during the morph and still await deletion; then only the
    // stop signal goes out, to match the start.
    if (indexOf(tab) >= 0) {
        tab->showContent();
        emit tabAddFinished(tab);
    }
    emit tabAnimationStopped(tab);
}

ZDrovTab *ZDrovSubTabBar::removeTab(ZDrovSubPage *subPage)
{
    ZDrovTab *tab = subPage ? findTab(subPage) : nullptr;
    if (!tab)
        return nullptr;
    emit tabAnimationStarted(tab);
    detachTab(tab, subPage->getCloseMode() == ZDrovSubPage::ClosedByButton);
    // The layout is redone at once, so that the size hint sent below no longer counts the removed
    // tab.
    m_layout->invalidate();
    m_layout->activate();
    emit minimumSmaller(minimumSizeHint().width());
    // Already due for deletion: the caller may use it only until control returns to the event
    // loop.
    return tab;
}

void ZDrovSubTabBar::detachTab(ZDrovTab *tab, bool closedByButton)
{
    const bool followsPointer = closedByButton && ZDrovUtils::tabBar202310PatchEnabled();
    const int index = indexOf(tab);
    // The count still includes the closing tab: of six tabs, those from index 2 on qualify.
    const bool inBackHalf = index >= count() / 2 - 1;
    // Neighbours are looked up before takeTab shifts the indexes, and held weakly because slots
    // run in between.
    const QPointer<ZDrovTab> left = followsPointer ? tabAt(index - 1) : nullptr;
    const QPointer<ZDrovTab> right = followsPointer ? tabAt(index + 1) : nullptr;
    const bool hasLeft = !left.isNull();
    if (right)
        m_layout->setDelayResizing(m_hovering);

    emit tabAboutToRemove(tab);
    takeTab(tab);
    tab->wannaHideForClose();
    tab->hide();
    tab->deleteLater();

    // A strip that is scrolled towards its end closes the gap from the left. The neighbour may have left the strip
    // meanwhile; then none takes the hover, and the pointer's next move finds the tab that lies under it.
    const QPointer<ZDrovTab> &heir =
        hasLeft && inBackHalf && m_owner && m_owner->isScrollPrevArrowVisible() ? left : right;
    passHoverTo(heir && indexOf(heir) >= 0 ? heir.data() : nullptr);
    emit tabAnimationStopped(tab);
}

void ZDrovSubTabBar::onTabWannaClose(ZDrovTab *tab)
{
    // A tab that has already left the strip is not removed twice.
    if (indexOf(tab) < 0)
        return;
    emit tabAboutToRemove(tab);
    takeTab(tab);
    tab->deleteLater();
}

void ZDrovSubTabBar::onTabLockChanged(ZDrovTab *tab)
{
    const QList<ZDrovTab *> all = tabs();
    if (tab->isLock()) {
        // The newly locked tab goes ahead of those locked earlier, but behind leading hidden tabs.
        const auto front = std::find_if(all.cbegin(), all.cend(), std::mem_fn(&QWidget::isVisible));
        m_layout->moveItem(indexOf(tab), int(front - all.cbegin()), false);
        return;
    }

    const auto firstLocked = std::find_if(all.cbegin(), all.cend(), std::mem_fn(&ZDrovTab::isLock));
    if (firstLocked == all.cend())
        return;
    // With A just unlocked in A, B, C, D and B and C locked, the search stops at D, index 3. A's
    // own place ahead of D falls free, so the target is 2, right behind the locked tabs.
    const auto behindLocked = std::find_if(firstLocked, all.cend(),
                                           [tab](const ZDrovTab *other) { return other != tab && !other->isLock(); });
    m_layout->moveItem(indexOf(tab), int(behindLocked - all.cbegin()) - 1, false);
}
