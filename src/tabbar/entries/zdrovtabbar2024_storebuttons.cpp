/*
 * Builds the template library, template market and plexa buttons. The first two are made here
 * directly and go into the fixed layout if `metrics` enables them. The plexa button comes from a
 * controller: the ensure method only asks for it, and the created and removed handlers later put
 * it into the flexible layout or take it out. As it shares that room with the tabs, its maximum
 * size is worked out from the space and the number of visible items.
 */
#include "tabbar/core/zdrovtabbar2024_p.h"

#include "app/zdrovapplication.h"
#include "diagnostics/trace/zperfscope.h"
#include "mainwindow/header/zdrovcollapsablewidget.h"
#include "mainwindow/zdrovmainwindow.h"
#include "tabbar/common/tabbarutil.h"
#include "tabbar/common/templatelibraryrequest.h"
#include "tabbar/common/zdrovtabbarmetrics.h"
#include "tabbar/layout/zdrovscrollarea.h"
#include "tabs/buttons/zdrovplexatabbuttonctrl.h"
#include "tabs/buttons/zdrovtemplatelibtabbutton.h"
#include "tabs/buttons/zdrovtempleteshoptabbutton.h"
#include "util/shelllog.h"

#include <QCoreApplication>

namespace {
using Metrics = ZDrovTabBarMetrics;
constexpr int TemplateLibraryIconSize = 13;
} // namespace

void ZDrovTabBar2024Private::ensureTemplateLibraryButton()
{
    ZPerfScope perf("ZDrovTabBar2024Private::ensureTemplateLibraryButton");
    if (!metrics) {
        DROV_LOG_WARNING("No metrics.");
        return;
    }
    if (entries.templateLibraryButton)
        return;
    // On this path no button is stored, so a later call checks the environment again.
    if (!metrics->isEnabled(Metrics::Entry::TemplateLibrary)) {
        DROV_LOG_INFO("Template library is not supported for current environment.");
        return;
    }
    auto *button = new ZDrovCollapsableWidget<ZDrovTemplateLibTabButton>("TemplateLib", q, ZLiteButton::MediumSize);
    button->setIcon(metrics->icon(Metrics::Icon::TemplateLibrary, button));
    button->setText(metrics->text(Metrics::Text::TemplateLibrary));
    button->setIconSize(metrics->iconSize(TemplateLibraryIconSize));
    button->setIconPosition(ZLiteButton::IconLeft);
    button->setProperty("app_name", QCoreApplication::applicationName());
    button->setCloseButtonDisplayable(false);
    entries.templateLibraryButton = button;
    insertWidget(-1, button, FixedLayout);
    connect(button, &QAbstractButton::clicked, this, &ZDrovTabBar2024Private::onTemplateLibraryButtonClicked);
}

// The button stays until the tab of the page that it opened arrives.
void ZDrovTabBar2024Private::onTemplateLibraryButtonClicked()
{
    const ZDrovMainWindow *window = ZDrovApplication::findRelativeDrovMainWindow(q);
    // A missing window is passed on as a null area, so the request is made in either case.
    openTemplateLibrary(window ? window->centralArea() : nullptr);
}

void ZDrovTabBar2024Private::ensureTemplateMarketButton()
{
    ZPerfScope perf("ZDrovTabBar2024Private::ensureTemplateMarketButton");
    if (!metrics) {
        DROV_LOG_WARNING("No metrics.");
        return;
    }
    if (entries.templateMarketButton)
        return;
    if (!metrics->isEnabled(Metrics::Entry::TemplateShop)) {
        DROV_LOG_INFO("Template market is not supported for current environment.");
        return;
    }
    auto *button = new ZDrovTempleteShopTabButton(q);
    entries.templateMarketButton = button;
    button->setText(metrics->text(Metrics::Text::TemplateShop));
    insertWidget(-1, button, FixedLayout);
    connect(button, &QAbstractButton::clicked, this, &ZDrovTabBar2024Private::onTemplateMarketButtonClicked);
}

// The button goes after its click, whether or not a page came of it.
void ZDrovTabBar2024Private::onTemplateMarketButtonClicked()
{
    q->showTemplateMarketPage();
    // Deletion has to wait because the button is the sender of the signal being handled; deleting
    // it at once would destroy it in the middle of its own click.
    removeEntry(entries.templateMarketButton, DeleteWidgetLater);
}

void ZDrovTabBar2024Private::ensurePlexaMarketButton()
{
    ZPerfScope perf("ZDrovTabBar2024Private::ensurePlexaMarketButton");
    if (!metrics) {
        DROV_LOG_WARNING("No metrics.");
        return;
    }
    if (entries.plexaTabButton)
        return;
    // The controller outlives its button. After a removal the next call finds no button but reuses
    // the same controller.
    if (!entries.plexaTabButtonCtrl)
        entries.plexaTabButtonCtrl = new ZDrovPlexaTabButtonCtrl(q, ZDrovPlexaTabButtonCtrl::PlexaButton);
    // Whether a button comes of it, and when, the controller decides; it announces one through the bar.
    entries.plexaTabButtonCtrl->createPlexaTabButton({});
}

// Among tabs the button takes no more than its share of the area.
void ZDrovTabBar2024Private::updatePlexaMarketButtonMaximumSize()
{
    QWidget *button = entries.plexaTabButton;
    // While tab widths are held or tabs are still being inserted, the current limit is left as it
    // is, and a later call has to bring it up to date.
    if (!button || tabWidthsHold.isHeld() || !insertingTabs.isEmpty())
        return;

    const QBoxLayout *box = subLayout(layoutOf(button));
    const QList<QWidget *> items = widgetsIn(box);
    // The count includes the button itself and leaves out hidden items. In a window that is not on
    // screen nothing is visible, so the count is 0 and no limit applies.
    const int visibleItems = int(std::count_if(items.cbegin(), items.cend(), std::mem_fn(&QWidget::isVisible)));
    // This is Qt's value for no maximum, so a button that is alone, or fits its share, loses any
    // limit set earlier.
    int limit = QWIDGETSIZE_MAX;
    if (visibleItems > 1) {
        // In the flexible layout the size of the scroll area counts, since the box inside it can
        // be longer than the part that is seen. Elsewhere the box itself gives the room.
        int room = extent(layoutOf(button) == FlexibleLayout ? flexibleTabsArea->size() : box->geometry().size());
        if (room < 1) {
            // There is no usable geometry yet, so the calculation is put off to a task with no
            // delay instead of setting a limit from an empty area.
            scheduleTask(taskKey("ZDrovTabBar2024Private::updatePlexaMarketButtonMaximumSize", __LINE__), 0,
                         [this] { updatePlexaMarketButtonMaximumSize(); });
            return;
        }
        if (!(runningAnimations & DelayResizingAnimation))
            room += availableSpace;
        // With a room of 600, 200 of available space and 4 visible items the share is 200. A size
        // hint of 180 fits and sets no limit; a hint of 260 is limited to 200, or to 230 if that
        // is the minimum size hint. While `DelayResizingAnimation` runs, the 200 is not added and
        // the share is 150.
        if (const int share = room / visibleItems; extent(button->sizeHint()) > share)
            limit = qMax(share, extent(button->minimumSizeHint()));
    }

    if (extent(button->maximumSize()) == limit)
        return;
    // Only the size along the bar is limited, the same direction that `extent()` measures; the
    // other one stays free.
    if (isHorizontal())
        button->setMaximumWidth(limit);
    else
        button->setMaximumHeight(limit);
}

void ZDrovTabBar2024Private::onDrovPlexaTabButtonCreated()
{
    ZPerfScope perf("ZDrovTabBar2024Private::onDrovPlexaTabButtonCreated");
    if (!metrics) {
        DROV_LOG_WARNING("No metrics.");
        return;
    }
    // The first button wins: further announcements are ignored until
    // `onDrovPlexaTabButtonRemoved()` has cleared the pointer.
    if (entries.plexaTabButton || !entries.plexaTabButtonCtrl)
        return;
    auto *button = qobject_cast<QAbstractButton *>(entries.plexaTabButtonCtrl->tabButton());
    if (!button)
        return;
    button->installEventFilter(q);
    // The controller is looked up at the time of the click, so a click after it has gone does
    // nothing.
    connect(button, &QAbstractButton::clicked, this, [this] {
        if (entries.plexaTabButtonCtrl)
            entries.plexaTabButtonCtrl->onButtonClicked();
    });
    entries.plexaTabButton = button;
    // Index 0 puts the button ahead of the tabs, and `onDrovCoworkTabButtonCreated()` counts on
    // this when it picks index 1 for its own.
    insertWidget(0, button, FlexibleLayout);
}

void ZDrovTabBar2024Private::onDrovPlexaTabButtonRemoved()
{
    if (QWidget *button = entries.plexaTabButton) {
        removeWidget(button, DeleteWidgetLater);
        // Cleared at once although the widget is deleted later, so a new button can be accepted
        // and `updatePlexaMarketButtonMaximumSize()` no longer works on the old one.
        entries.plexaTabButton.clear();
    }
}
