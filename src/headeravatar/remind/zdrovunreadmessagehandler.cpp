#include "zdrovunreadmessagehandler.h"

#include "util/unimplemented.h"

ZDrovUnReadMessageHandler *ZDrovUnReadMessageHandler::instance()
{
    static ZDrovUnReadMessageHandler handler;
    return &handler;
}

QString ZDrovUnReadMessageHandler::remindValue() const
{
    DROV_UNIMPLEMENTED();
    return {};
}

QJsonObject ZDrovUnReadMessageHandler::remindJson() const
{
    DROV_UNIMPLEMENTED();
    return {};
}

QString ZDrovUnReadMessageHandler::bussType() const
{
    DROV_UNIMPLEMENTED();
    return {};
}

QJsonObject ZDrovUnReadMessageHandler::reportInfo() const
{
    DROV_UNIMPLEMENTED();
    return {};
}

void ZDrovUnReadMessageHandler::onMarkRemindMessageRead()
{
    DROV_UNIMPLEMENTED();
}
