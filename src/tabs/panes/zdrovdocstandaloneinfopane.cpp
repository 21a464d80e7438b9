#include "zdrovdocstandaloneinfopane.h"

#include "util/unimplemented.h"

ZDrovDocStandaloneInfoPane *ZDrovDocStandaloneInfoPane::create(ZDrovStandaloneWindowHeaderbar *)
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

bool ZDrovDocStandaloneInfoPane::setSubPage(ZDrovStandaloneWindowHeaderbar *, QString &, QString &)
{
    DROV_UNIMPLEMENTED();
    return false;
}
