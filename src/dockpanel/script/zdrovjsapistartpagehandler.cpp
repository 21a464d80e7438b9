#include "zdrovjsapistartpagehandler.h"

#include "util/unimplemented.h"

ZDrovJsApiStartPageHandler::ZDrovJsApiStartPageHandler(QObject *parent)
    : QObject(parent)
{
    DROV_UNIMPLEMENTED();
}
