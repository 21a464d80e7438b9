#include "zdrovquorvinbadgehandler.h"

#include "util/unimplemented.h"

ZDrovQuorvinBadgeHandler::ZDrovQuorvinBadgeHandler(QObject *parent)
    : QObject(parent)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovQuorvinBadgeHandler::initConfig()
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovQuorvinBadgeHandler::isInitConfigFinished() const
{
    DROV_UNIMPLEMENTED();
    return false;
}
