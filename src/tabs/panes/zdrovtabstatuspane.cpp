#include "zdrovtabstatuspane.h"

#include "util/unimplemented.h"

ZDrovTab *ZDrovTabStatusPane::tab() const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

void ZDrovTabStatusPane::anchorAt(ZDrovTab *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabStatusPane::showForTab(ZDrovTab *)
{
    DROV_UNIMPLEMENTED();
}
