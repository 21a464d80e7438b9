/*
 * Swaps a page to its blank placeholder on construction and undoes that on destruction, with
 * NothingShown as the mark that there is nothing to undo.
 */
#include "zdrovwindowblankenter.h"

#include "diagnostics/trace/zperfscope.h"
#include "docpages/page/zdrovardopage.h"

ZDrovWindowBlankEnter::ZDrovWindowBlankEnter(ZDrovArdoPage *page, bool enter)
    : m_page(page)
    , m_previousType(ZDrovArdoPage::NothingShown)
{
    ZPerfScope perf("ZDrovWindowBlankEnter::ZDrovWindowBlankEnter");
    if (!page || !enter)
        return;
    m_previousType = page->currentPageWidgetType();
    page->showWidget(ZDrovArdoPage::BlankWidget);
}

ZDrovWindowBlankEnter::~ZDrovWindowBlankEnter()
{
    // The page is held weakly, so one deleted during the scope reads as null here.
    if (m_page && m_previousType != ZDrovArdoPage::NothingShown
        && m_page->currentPageWidgetType() == ZDrovArdoPage::BlankWidget)
        m_page->showWidget(ZDrovArdoPage::ContainerPageWidgetType(m_previousType));
}
