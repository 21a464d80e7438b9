#include "zdrovwindowblankenter.h"

#include "docpages/page/zdrovardopage.h"
#include "util/unimplemented.h"

ZDrovWindowBlankEnter::ZDrovWindowBlankEnter(ZDrovArdoPage *page, bool)
    : m_page(page)
    , m_previousType(ZDrovArdoPage::NothingShown)
{
    DROV_UNIMPLEMENTED();
}

ZDrovWindowBlankEnter::~ZDrovWindowBlankEnter()
{
    Q_UNUSED(m_previousType)
}
