#include "zdrovprocessontabstatuspane.h"

#include "util/unimplemented.h"

ZDrovProcessonTabStatusPane::ZDrovProcessonTabStatusPane(QWidget *parent)
    : ZDrovTabStatusPane(parent)
{
    DROV_UNIMPLEMENTED();
}
