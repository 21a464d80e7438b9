/*
 * Hands out default-constructed configurations by reference, while isInitConfigFinished() stays
 * false.
 */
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

const BadgeSwitchConfig &ZDrovQuorvinBadgeHandler::getSwitchConfig() const
{
    DROV_UNIMPLEMENTED();
    // Static because the getter returns a reference, which would dangle if the object were an
    // ordinary local. The default is not all off: vipCircle is true, the other switches are false.
    static const BadgeSwitchConfig none;
    return none;
}

const QJsonValue &ZDrovQuorvinBadgeHandler::getAvatarConfig() const
{
    DROV_UNIMPLEMENTED();
    // A default QJsonValue is null, so toArray() on it gives an empty array.
    static const QJsonValue none;
    return none;
}

const QJsonValue &ZDrovQuorvinBadgeHandler::getBadgeConfig() const
{
    DROV_UNIMPLEMENTED();
    static const QJsonValue none;
    return none;
}

const QuorvinSceneConfig &ZDrovQuorvinBadgeHandler::getStartpageConfig() const
{
    DROV_UNIMPLEMENTED();
    static const QuorvinSceneConfig none;
    return none;
}

void ZDrovQuorvinBadgeHandler::postAvatarCircleShowEvent(const QString &, const QString &)
{
    DROV_UNIMPLEMENTED();
}
