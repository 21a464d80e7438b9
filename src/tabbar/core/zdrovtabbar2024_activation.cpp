#include "zdrovtabbar2024_p.h"

#include "diagnostics/trace/zperfscope.h"
#include "style/metrics/zdrovstyle.h"
#include "tabbar/common/tabbarutil.h"
#include "tabbar/entries/zdrovtabbaravatarplaceholder.h"
#include "tabs/tab/zdrovtab.h"
#include "util/shelllog.h"

namespace {
constexpr int ActivatingAnimationMs = 100;
} // namespace

ZDrovTab *ZDrovTabBar2024::currentTab() const
{
    return d->currentTab;
}

ZDrovTab *ZDrovTabBar2024::previousCurrentTab() const
{
    return d->previousCurrentTab;
}

void ZDrovTabBar2024::setCurrentTab(ZDrovTab *tab)
{
    const QPointer<ZDrovTab> oldTab = d->currentTab;
    const QPointer<ZDrovTab> newTab = tab;
    if (!newTab || newTab == oldTab)
        return;
    DROV_LOG_INFO(QString("newTab: %1, oldTab: %2.").arg(toLogString(newTab), toLogString(oldTab)));

    if (oldTab) {
        oldTab->setChecked(false);
        oldTab->updateCloseButtonVisibility();
        rememberInHistory(oldTab);
    }
    emit tabAboutToBeActivated(newTab);
    d->previousCurrentTab = oldTab;
    d->currentTab = newTab;

    if (newTab) {
        newTab->setChecked(true);
        newTab->updateCloseButtonVisibility();
        newTab->raise();
        d->ensureTabVisible(newTab);
    }
    emit tabActivated(newTab);
}

void ZDrovTabBar2024::setCurrentTab(int globalIndex)
{
    DROV_LOG_INFO(QString("globalIndex: %1.").arg(globalIndex));
    setCurrentTab(tabAt(globalIndex));
}

void ZDrovTabBar2024Private::onTabAboutToBeActivated(ZDrovTab *tab)
{
    emit q->tabBeforeActive(tab);
    emit q->currentTabAboutToChange(currentTab, tab);
}

void ZDrovTabBar2024Private::onTabActivated()
{
    if (tabSubPageType(currentTab) == ZDrovPluginWidget::pageStartPage)
        ensureAvatarPlaceHolder();
    updateAvatarPlaceHolderVisibility();

    // No tab's size or place depends on which one is current: the growth of a squeezed tab is its morph's, and a
    // shown or hidden placeholder asks for its layout itself. Laying out every tab again here would cost each switch
    // as much as the bar holds tabs.
    startActivatingAnimation();
    suppressedAnimations.setFlag(ActivatingAnimation, false);
}

// A tab that was squeezed below the minimum grows to it when it becomes current.
bool ZDrovTabBar2024Private::startActivatingAnimation()
{
    if (!currentTab || !insertingTabs.isEmpty() || !mayAnimate(ActivatingAnimation)
        || runningAnimations & ActivatingAnimation) {
        return false;
    }
    if (extent(currentTab->size()) >= ZDrovStyle::pixelMetric(currentTab->style(), ZDrovStyle::PM_DrovTabMinWidth))
        return false;

    runningAnimations |= ActivatingAnimation;
    const auto finish = [this] {
        runningAnimations.setFlag(ActivatingAnimation, false);
        if (!currentTab || !currentTab->isVisible())
            return;
        currentTab->update();
        if (!(enabledAnimations & InsertAnimation))
            scheduleEnsureCurrentTabVisible();
    };
    return runMorphForward(ActivatingMorphName, {ActivatingAnimationMs, QEasingCurve::OutSine, true, finish});
}

void ZDrovTabBar2024Private::ensureAvatarPlaceHolder()
{
    ZPerfScope perf("ZDrovTabBar2024Private::ensureAvatarPlaceHolder");
    if (entries.avatarPlaceHolder)
        return;
    entries.avatarPlaceHolder = new ZDrovTabBarAvatarPlaceHolder(q);
    entries.avatarPlaceHolder->hide();
    insertWidget(0, entries.avatarPlaceHolder, CommercialLayout);
}
