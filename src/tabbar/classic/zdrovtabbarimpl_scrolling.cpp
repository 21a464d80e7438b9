/*
 * Divides the bar's width between the scrolling tabs, their arrows and the entry buttons. When the
 * strip reports a content size, the bar adds up what everything else takes and gives the tabs the
 * rest. m_forceSyncContentSize lets one such report shrink the strip as well as widen it.
 * m_collapseFlags records running animations and delayed resizes around the updates of the
 * commercial area.
 */
#include "zdrovtabbarimpl.h"

#include "backup/zdrovworkareamanagerproxy.h"
#include "classiclook.h"
#include "dozovov/widgets/zscrollwidget.h"
#include "dozovov/widgets/zscrollwidgetarrow.h"
#include "pages/model/zdrovpage.h"
#include "style/metrics/zdrovstyle.h"
#include "style/metrics/zdrovstyleoptions.h"
#include "tabbar/common/tabbarutil.h"
#include "tabbar/subtabbar/zdrovsubtabbar.h"
#include "tabs/tab/zdrovtab.h"
#include "util/settings/zdrovutils.h"
#include "util/widgets/zdrovtabfilelistbutton.h"

#include <QHBoxLayout>

int ZDrovTabBarImpl::blankAreaWidth() const
{
    // Without a spacer no width counts as blank, which also keeps the sum of taken width valid.
    return m_spacerItem ? m_spacerItem->geometry().width() : 0;
}

bool ZDrovTabBarImpl::isScrollPrevArrowVisible() const
{
    return m_scrollWidget->prevArrowWidget()->isVisible();
}

bool ZDrovTabBarImpl::isScrollNextArrowVisible() const
{
    return m_scrollWidget->nextArrowWidget()->isVisible();
}

void ZDrovTabBarImpl::updateTabsLayout()
{
    // Only a strip narrower than its viewport is laid out again.
    if (m_scrollTabBar->width() < m_scrollWidget->width())
        m_scrollWidget->updateLayout();
}

void ZDrovTabBarImpl::requestScrollAreaShrink()
{
    // Set before the signal goes out, so that a directly connected handler already finds it.
    // onCheckTabBarSyncContentSizeVaild clears it.
    m_forceSyncContentSize = true;
    emit m_scrollTabBar->minimumSmaller(m_scrollTabBar->minimumWidth());
}

void ZDrovTabBarImpl::updateScrollWidgetMinimumWidth()
{
    const int arrows = m_scrollWidget->prevArrowWidget()->arrowSize() + m_scrollWidget->nextArrowWidget()->arrowSize()
                       + 2 * ZScrollWidgetArrow::spaceSize();
    // With visible tabs the area keeps at least the room for both arrows and their spaces; with
    // none it may shrink to nothing.
    m_scrollWidget->setMinimumWidth(m_scrollTabBar->visibleTabCount() > 0 ? arrows : 0);
}

void ZDrovTabBarImpl::updateEntryRowMargins(bool compact)
{
    const bool fat = ZDrovUtils::usingFatTabBar();
    int bottom = ZLiteStyle::scaled(compact ? 3 : 8);
    if (fat) {
        int tallest = 0;
        for (const QWidget *widget : widgetsIn(m_pRightbtnLayout))
            tallest = qMax(tallest, widget->height());
        // Centres the tallest entry on the tab height: 40 for the tab and 24 for the widget leave
        // a margin of 8. A widget taller than the tab gives 0, not a negative margin, and so does
        // an empty row.
        bottom =
            tallest > 0 ? qMax(0, ZDrovStyle::pixelMetric(style(), ZDrovStyle::PM_DrovTabHeight) - tallest) / 2 : 0;
    }
    m_pRightbtnLayout->setContentsMargins(0, 0, 0, bottom);
    if (!compact)
        m_scrollTabBar->updateLayout();

    // Arrows lose their rounded outer corners only in the compact bar without fat tabs.
    const bool square = compact && !fat;
    m_scrollWidget->prevArrowWidget()->setRoundFlags(square ? ZDrawHelper::RoundNone : ZDrawHelper::RoundLeft);
    m_scrollWidget->nextArrowWidget()->setRoundFlags(square ? ZDrawHelper::RoundNone : ZDrawHelper::RoundRight);
}

// Gives the tabs all the room that the rest of the bar leaves.
void ZDrovTabBarImpl::onCheckTabBarSyncContentSizeVaild(const QSize &size, bool valid)
{
    // Returning here leaves m_forceSyncContentSize as it was, so a forced shrink waits for the
    // next usable report.
    if (isFatLayout() || !size.isValid() || !valid || flexibleTabCount() == 0)
        return;

    // The spacing counts gaps, one fewer than the items; qMax keeps an empty layout from giving a
    // negative share.
    int taken = m_scrollWidget->x() - x() + ZLiteStyle::scaled(20) + blankAreaWidth() + contentsMargins().left()
                + contentsMargins().right() + m_pRightbtnLayout->spacing() * qMax(0, m_pRightbtnLayout->count() - 1);
    for (const QWidget *entry : qAsConst(m_entryWidgets)) {
        if (entry && entry->isVisible())
            taken += entry->width();
    }
    int room = width() - taken;
    // Normally the strip only grows: with 700 of room, a reported width of 650 is widened and one
    // of 720 is left alone. The flag overrides this once, and as the exchange stands first it is
    // cleared whichever way the comparison goes.
    if (!std::exchange(m_forceSyncContentSize, false) && room <= size.width())
        return;

    // While the button is not visible, the minimum width of such a tab is held back from the room.
    if (!isPlexaTabButtonVisible()) {
        ZDrovStyleTab option;
        option.pageType = ZDrovPage::pagePlexa;
        room -= ZDrovStyle::pixelMetric(style(), ZDrovStyle::PM_DrovTabMinWidth, &option);
    }
    m_scrollTabBar->resize(room, size.height());
    m_scrollWidget->updateFrameGeomtry();
    m_mainLayout->update();
}

void ZDrovTabBarImpl::onTabAnimationStopped()
{
    m_collapseFlags.setFlag(AnimatingTab, false);
    updateCommercialAreaState();
    // The arrows move down to the top of the first tab's body. With the patch off or no tabs, the
    // offset returns to 0.
    const ZDrovTab *first = ZDrovUtils::tabBar202308PatchEnabled() ? tabAt(0) : nullptr;
    m_scrollWidget->setArrowWidgetOffset({0, first ? tabBodyRect(first).top() : 0});
}

void ZDrovTabBarImpl::onTabBarAboutToDelayResizing()
{
    m_collapseFlags |= DelayingResize;
    // Only the fat layout reacts at once; otherwise just the flag is recorded.
    if (isFatLayout()) {
        updateCommercialAreaState();
        updateFixedTabsCompaction();
    }
}

void ZDrovTabBarImpl::onScrollWidgetStateChanged(bool arrowsShown)
{
    // The list button is shown along with the arrows, unless work areas are enabled. The scrolling
    // is queued, so it runs after the current change of state has been handled.
    if (m_pTabFileListBtn && !ZDrovWorkAreaManagerProxy::instance()->isEnable())
        m_pTabFileListBtn->setVisible(arrowsShown);
    // The arrows have taken some of the room.
    QMetaObject::invokeMethod(this, &ZDrovTabBarImpl::scrollToCurrentTab, Qt::QueuedConnection);
}
