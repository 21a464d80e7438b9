#include "zdrovboxlayout.h"

#include "util/unimplemented.h"

void ZDrovBoxLayout::insertWidget(int, QWidget *, int, Qt::Alignment)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovBoxLayout::moveItem(int, int, bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovBoxLayout::completeMove()
{
    DROV_UNIMPLEMENTED();
}
