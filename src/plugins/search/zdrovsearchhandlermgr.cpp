#include "zdrovsearchhandlermgr.h"

#include "util/unimplemented.h"

ZDrovSearchHandlerMgr::ZDrovSearchHandlerMgr(QObject *parent)
    : QObject(parent)
{
    DROV_UNIMPLEMENTED();
}
