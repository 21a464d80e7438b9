#include "zdrovtab.h"

#include "util/unimplemented.h"

ZDrovTab::ZDrovTab(QWidget *parent)
    : QWidget(parent)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTab::tryClose()
{
    DROV_UNIMPLEMENTED();
}
