#include "zdrovardotabdelegate.h"

#include "util/unimplemented.h"

ZDrovArdoTabDelegate::ZDrovArdoTabDelegate(QWidget *host, ZDrovArdoSubPage *, QObject *parent)
    : ZDrovTabDelegate(host, parent)
{
    DROV_UNIMPLEMENTED();
}
