#include "zdrovsearchhandlermgr.h"

#include "zdrovsearchapphandler.h"
#include "zdrovsearchfilehandler.h"
#include "zdrovsearchutilhandler.h"

ZDrovSearchHandlerMgr::ZDrovSearchHandlerMgr(QObject *parent)
    : ZSearchHandlerMgr(parent)
    , m_fileHandler(new ZDrovSearchFileHandler(this))
{
}

IZSearchFileHandler *ZDrovSearchHandlerMgr::getFileHandler()
{
    return m_fileHandler;
}

IZSearchAppHandler *ZDrovSearchHandlerMgr::getAppHandler()
{
    if (!m_appHandler)
        m_appHandler = new ZDrovSearchAppHandler(this);
    return m_appHandler;
}

IZSearchUtilHandler *ZDrovSearchHandlerMgr::getUtilHandler()
{
    if (!m_utilHandler)
        m_utilHandler = new ZDrovSearchUtilHandler(this);
    return m_utilHandler;
}
