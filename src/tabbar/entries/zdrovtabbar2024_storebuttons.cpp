#include "tabbar/core/zdrovtabbar2024_p.h"

#include "tabbar/common/tabbarutil.h"
#include "tabbar/layout/zdrovscrollarea.h"
#include "util/unimplemented.h"

void ZDrovTabBar2024Private::ensureTemplateLibraryButton()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::ensureTemplateMarketButton()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::ensurePlexaMarketButton()
{
    DROV_UNIMPLEMENTED();
}

// Among tabs the button takes no more than its share of the area.
void ZDrovTabBar2024Private::updatePlexaMarketButtonMaximumSize()
{
    QWidget *button = entries.plexaTabButton;
    if (!button || tabWidthsHold.isHeld() || !insertingTabs.isEmpty())
        return;

    const QBoxLayout *box = subLayout(layoutOf(button));
    const QList<QWidget *> items = widgetsIn(box);
    const int visibleItems = int(std::count_if(items.cbegin(), items.cend(), std::mem_fn(&QWidget::isVisible)));
    int limit = QWIDGETSIZE_MAX;
    if (visibleItems > 1) {
        int room = extent(layoutOf(button) == FlexibleLayout ? flexibleTabsArea->size() : box->geometry().size());
        if (room < 1) {
            scheduleTask(Q_FUNC_INFO, 0, [this] { updatePlexaMarketButtonMaximumSize(); });
            return;
        }
        if (!(runningAnimations & DelayResizingAnimation))
            room += availableSpace;
        if (const int share = room / visibleItems; extent(button->sizeHint()) > share)
            limit = qMax(share, extent(button->minimumSizeHint()));
    }

    if (extent(button->maximumSize()) == limit)
        return;
    if (isHorizontal())
        button->setMaximumWidth(limit);
    else
        button->setMaximumHeight(limit);
}

void ZDrovTabBar2024Private::onDrovPlexaTabButtonCreated()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::onDrovPlexaTabButtonRemoved()
{
    DROV_UNIMPLEMENTED();
}
