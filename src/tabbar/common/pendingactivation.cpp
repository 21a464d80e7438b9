/*
 * Follows the window's current sub page with the bar's current tab, keeping at most one postponed
 * switch.
 */
#include "pendingactivation.h"

#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/window/zdrovcentralsubpages.h"
#include "pages/model/zdrovsubpage.h"
#include "zdrovtabbar.h"

PendingActivation::PendingActivation(ZDrovTabBar *bar)
    : m_bar(bar)
{
}

PendingActivation::~PendingActivation()
{
    // The lambda captures this but has the bar as its context, so the connection could otherwise
    // outlive this object.
    QObject::disconnect(m_wait);
}

void PendingActivation::onSubPageActivated(ZDrovSubPage *subPage)
{
    const ZDrovCentralArea *area = m_bar->centralArea();
    if (!area || !area->subPages() || area->subPages()->currentSubPage() != subPage)
        return;

    // A repeated activation of a hidden sub page drops its earlier connection too, or the
    // connections would pile up.
    if (m_subPage != subPage || !subPage->isVisible())
        QObject::disconnect(m_wait);
    m_subPage = subPage;

    if (subPage->isVisible())
        showTabOf(subPage);
    else
        m_wait = QObject::connect(subPage, &ZDrovSubPage::visibleChanged, m_bar, [=] { showTabOf(subPage); });
}

void PendingActivation::showTabOf(ZDrovSubPage *subPage)
{
    if (subPage->isVisible())
        m_bar->setCurrentTab(m_bar->findTab(subPage));
}
