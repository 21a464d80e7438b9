#include "zdrovardosubpages.h"

#include "util/unimplemented.h"
#include "zdrovardopage.h"

ZDrovArdoSubPages::ZDrovArdoSubPages(ZDrovArdoPage *page)
    : ZDrovSubPages(page, page)
{
    DROV_UNIMPLEMENTED();
}
