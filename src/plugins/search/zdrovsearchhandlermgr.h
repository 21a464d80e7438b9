#pragma once

#include "dozovov/services/zsearchhandlermgr.h"
#include "zdrovexport.h"

class ZDrovSearchAppHandler;
class ZDrovSearchFileHandler;
class ZDrovSearchUtilHandler;

/// The handlers behind the suite's search panels. The file handler is made with the manager, the others on their
/// first request; all live as long as the manager.
class ZDROV_EXPORT ZDrovSearchHandlerMgr : public ZSearchHandlerMgr
{
    Q_OBJECT

public:
    explicit ZDrovSearchHandlerMgr(QObject *parent = nullptr);

    IZSearchFileHandler *getFileHandler() override;
    IZSearchAppHandler *getAppHandler() override;
    IZSearchUtilHandler *getUtilHandler() override;

private:
    ZDrovSearchFileHandler *const m_fileHandler;
    ZDrovSearchAppHandler *m_appHandler = nullptr;
    ZDrovSearchUtilHandler *m_utilHandler = nullptr;
};
