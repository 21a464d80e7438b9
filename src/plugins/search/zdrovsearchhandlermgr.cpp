#include "zdrovsearchhandlermgr.h"

#include "util/unimplemented.h"

ZDrovSearchHandlerMgr::ZDrovSearchHandlerMgr(QObject *parent)
    : ZSearchHandlerMgr(parent)
{
    DROV_UNIMPLEMENTED();
}

IZSearchFileHandler *ZDrovSearchHandlerMgr::getFileHandler()
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

IZSearchAppHandler *ZDrovSearchHandlerMgr::getAppHandler()
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

IZSearchUtilHandler *ZDrovSearchHandlerMgr::getUtilHandler()
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}
