/*
 * Runs the timed changes of the tabs' size. startDelayResizing gives the views their bounds, sets
 * the running flag and starts the morph. For morphs that change the geometry, updateForMorphing
 * invalidates the layouts so that the views are measured again, and morphEndEvent does so once
 * more at the end. The finish callback resets the bounds and the flag.
 */
#include "tabbar/core/zdrovtabbar2024_p.h"

#include "tabbar/common/tabbarutil.h"
#include "tabs/buttons/zdrovnewtabbutton.h"
#include "tabs/tab/zdrovtab.h"
#include "zdrovtabsview.h"

namespace {

using Private = ZDrovTabBar2024Private;

constexpr int DelayResizingMs = 400;

QString morphName(ZDrovTabBar2024::MorphKind kind)
{
    switch (kind) {
    case ZDrovTabBar2024::DelayResizingMorph:
        return Private::DelayResizingMorphName;
    case ZDrovTabBar2024::ActivatingMorph:
        return Private::ActivatingMorphName;
    }
    return {};
}

bool changesGeometry(const QString &morph)
{
    return morph == Private::DelayResizingMorphName || morph == Private::ActivatingMorphName;
}

QList<ZDrovTabsView *> tabsViewsOf(const Private *d)
{
    QList<ZDrovTabsView *> views{d->flexibleTabsView, d->fixedTabsView};
    views.removeAll(nullptr);
    return views;
}

} // namespace

QAbstractAnimation::State ZDrovTabBar2024::morphState(MorphKind kind) const
{
    return d->isMorphRunning(morphName(kind)) ? QAbstractAnimation::Running : QAbstractAnimation::Stopped;
}

double ZDrovTabBar2024::morphValue(MorphKind kind) const
{
    return d->morphValue(morphName(kind));
}

void ZDrovTabBar2024Private::startDelayResizing()
{
    // A second start in mid-run would take half-grown views as the new starting size.
    if ((suppressedAnimations | runningAnimations) & DelayResizingAnimation)
        return;

    for (ZDrovTabsView *view : tabsViewsOf(this)) {
        // The upper bound adds all the free space to the present extent: 300 with 120 free gives
        // bounds of 300 and 420.
        const int present = extent(view->size());
        view->setExtentBounds(present, present + availableSpace);
    }
    // Set before the morph starts, because the views' factor functions return 1.0 without this
    // flag.
    runningAnimations |= DelayResizingAnimation;
    const auto finish = [this] {
        runningAnimations.setFlag(DelayResizingAnimation, false);
        for (ZDrovTabsView *view : tabsViewsOf(this))
            view->setExtentBounds(0, 0);
    };
    runMorphForward(DelayResizingMorphName, {DelayResizingMs, QEasingCurve::OutSine, true, finish});
    if (newTabButton)
        newTabButton->update();
}

void ZDrovTabBar2024Private::updateForMorphing(const QStringList &names)
{
    if (std::any_of(names.cbegin(), names.cend(), changesGeometry))
        updateLayout();
}

void ZDrovTabBar2024Private::morphStartEvent(const QString &name, bool)
{
    const ZDrovTab *tab = name == DelayResizingMorphName ? q->firstTab() : nullptr;
    if (!tab)
        return;
    // The morph is moved to the progress derived from the first tab's width; when there is no such
    // value, it is left as it is.
    if (const std::optional<double> progress = regrowthProgress(tab->width(), q->style())) {
        forceMorphProgress(name, *progress);
        updateLayout();
    }
}

void ZDrovTabBar2024Private::morphEndEvent(const QString &name, bool)
{
    if (changesGeometry(name))
        updateLayout();
    // The tab was scrolled into view before it grew.
    if (name == ActivatingMorphName)
        scheduleEnsureCurrentTabVisible();
}
