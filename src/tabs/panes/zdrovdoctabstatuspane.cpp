#include "zdrovdoctabstatuspane.h"

#include "util/unimplemented.h"

ZDrovDocTabStatusPane::ZDrovDocTabStatusPane(QWidget *parent)
    : ZDrovTabStatusPane(parent)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovDocTabStatusPane::setPageType(int)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovDocTabStatusPane::setStatPosition(const QString &)
{
    DROV_UNIMPLEMENTED();
}
