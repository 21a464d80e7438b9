#pragma once

#include "dozovov/services/zsearchhandlermgr.h"

/// The handlers behind the start page's search.
class ZDrovSearchHandlerMgr : public ZSearchHandlerMgr
{
    Q_OBJECT

public:
    explicit ZDrovSearchHandlerMgr(QObject *parent = nullptr);

    IZSearchFileHandler *getFileHandler() override;
    IZSearchAppHandler *getAppHandler() override;
    IZSearchUtilHandler *getUtilHandler() override;
};
