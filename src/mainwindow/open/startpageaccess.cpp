/*
 * Finds the start page of a window through its central area and brings it to the front. Each step
 * allows for a missing window or area, so callers need no checks of their own.
 */
#include "startpageaccess.h"

#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/model/zdrovstartpageproxysubpage.h"

ZDrovPage *startPageOf(const ZDrovMainWindow *window)
{
    const ZDrovCentralArea *area = window ? window->centralArea() : nullptr;
    return area ? area->pageByType(ZDrovPage::pageStartPage) : nullptr;
}

void activateStartPageTab(const ZDrovMainWindow *window)
{
    const ZDrovCentralArea *area = window ? window->centralArea() : nullptr;
    if (ZDrovSubPage *proxy = area ? area->startPageProxySubPage() : nullptr)
        proxy->activate();
}

ZDrovPage *switchToStartPage(const ZDrovMainWindow *window)
{
    // The tab goes first because activating it builds the page, and the lookup below would
    // otherwise find none.
    activateStartPageTab(window);
    ZDrovPage *page = startPageOf(window);
    // A page that was found proves that the window and its area exist.
    if (page)
        window->centralArea()->setCurrentPage(page);
    return page;
}
