/*
 * Creates the company button controller once, on demand, lets its signals put buttons into the
 * flexible area or take them out, and forwards sub page arrivals and removals to those button
 * controllers that exist at that moment.
 */
#include "zdrovtabbar2024_p.h"

#include "dozovov/widgets/zlitebutton.h"
#include "tabs/buttons/zcompanytabbuttonctrl.h"
#include "tabs/buttons/zdrovplexatabbuttonctrl.h"

void ZDrovTabBar2024Private::ensureCompanyTabButtonCtrl()
{
    if (entries.companyTabButtonCtrl)
        return;
    auto *controller = new ZCompanyTabButtonCtrl(q, q);
    entries.companyTabButtonCtrl = controller;

    connect(controller, &ZCompanyTabButtonCtrl::sig_requestInsertButton, this, [this](QWidget *button, int index) {
        // A request with another kind of widget, or with a negative index, is dropped silently.
        if (!qobject_cast<ZLiteButton *>(button) || index < 0)
            return;
        button->setParent(q);
        button->installEventFilter(q);
        insertWidget(index, button, FlexibleLayout);
    });
    connect(controller, &ZCompanyTabButtonCtrl::sig_requestRemoveButton, this, [this](QWidget *button) {
        if (!qobject_cast<ZLiteButton *>(button))
            return;
        // The filter comes off first, so the bar's eventFilter() does not see this button's Hide
        // event.
        button->removeEventFilter(q);
        button->hide();
        removeWidget(button, DeleteWidgetLater);
    });
    // Runs after both connections, since a signal emitted before them would reach no slot.
    controller->init({});
}

void ZDrovTabBar2024Private::notifySubPageAdded(ZDrovSubPage *subPage)
{
    if (entries.plexaTabButtonCtrl)
        entries.plexaTabButtonCtrl->onSubPageAdded(subPage);
    if (entries.companyTabButtonCtrl)
        entries.companyTabButtonCtrl->notifyPageAdded(subPage);
    if (entries.coworkTabButtonCtrl)
        entries.coworkTabButtonCtrl->onSubPageAdded(subPage);
}

void ZDrovTabBar2024Private::notifySubPageRemoved(ZDrovSubPage *subPage)
{
    if (entries.companyTabButtonCtrl)
        entries.companyTabButtonCtrl->notifyPageRemoved(subPage);
}
