#pragma once

#include <QObject>

class IZSearchAppHandler;
class IZSearchFileHandler;
class IZSearchUtilHandler;

/// The handlers that the start page's search hands its results to; an application offers one through
/// ZCoreApplication::searchHandlerMgr().
class ZSearchHandlerMgr : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual IZSearchFileHandler *getFileHandler() = 0;
    virtual IZSearchAppHandler *getAppHandler() = 0;
    virtual IZSearchUtilHandler *getUtilHandler() = 0;
};
