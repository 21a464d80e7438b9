#include "zdrovwebapptabstatuspane.h"

#include "util/unimplemented.h"

ZDrovWebAppTabStatusPane::ZDrovWebAppTabStatusPane(QWidget *parent)
    : ZDrovTabStatusPane(parent)
{
    DROV_UNIMPLEMENTED();
}
