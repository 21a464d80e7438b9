/*
 * Both walks ask a widget how much width it can change, make the step if that fits, and then count
 * the difference the widget really reports, so a refused step counts as 0.
 */
#include "collapsesteps.h"

#include "mainwindow/header/izdrovcollapsable.h"

int collapseFromBack(const QList<IZDrovCollapsable *> &items, int limit)
{
    int freed = 0;
    for (auto entry = items.crbegin(); entry != items.crend(); ++entry) {
        IZDrovCollapsable *item = *entry;
        if (!item->isCollapsableEnabled())
            continue;
        for (int step = item->subControls().size(); step > 0; --step) {
            const int before = item->collapsedWidth();
            // The limit itself is not reached: with 30 freed and a limit of 50, a step of 20 is
            // refused.
            if (const int rest = item->collapsableWidth(); rest > 0 && freed + rest < limit)
                item->collapse();
            freed += qMax(item->collapsedWidth() - before, 0);
        }
        if (item->collapsableWidth() > 0 || item->collapsedSubControls().isEmpty())
            break;
    }
    return freed;
}

int expandFromFront(const QList<IZDrovCollapsable *> &items, int budget,
                    const std::function<bool(const IZDrovCollapsable *)> &mustStay)
{
    int taken = 0;
    for (IZDrovCollapsable *item : items) {
        if (!item->isCollapsableEnabled())
            continue;
        // A widget that has to stay can still end the walk below, through the width it has left to
        // expand.
        for (int step = item->subControls().size(); step > 0 && !mustStay(item); --step) {
            const int before = item->collapsedWidth();
            if (const int rest = item->expandableWidth(); rest > 0 && taken + rest <= budget)
                item->expand();
            taken += qMax(before - item->collapsedWidth(), 0);
        }
        if (item->expandableWidth() > 0 || item->expandedSubControls().isEmpty())
            break;
    }
    return taken;
}
