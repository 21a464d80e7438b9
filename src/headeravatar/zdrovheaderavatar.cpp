/*
 * Answers the account entry's queries with fixed values: isLogin() is false, isUserNameVisible()
 * is true and sizeHint(bool) is 0 by 0 for either argument, whatever setUserNameVisible() was
 * given before.
 */
#include "zdrovheaderavatar.h"

#include "util/unimplemented.h"

ZDrovHeaderAvatar::ZDrovHeaderAvatar(QWidget *parent)
    : ZDrovCollapsableWidget(parent)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovHeaderAvatar::isLogin() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovHeaderAvatar::isUserNameVisible() const
{
    DROV_UNIMPLEMENTED();
    return true;
}

void ZDrovHeaderAvatar::setUserNameVisible(bool)
{
    DROV_UNIMPLEMENTED();
}

QSize ZDrovHeaderAvatar::sizeHint(bool) const
{
    DROV_UNIMPLEMENTED();
    return {0, 0};
}

void ZDrovHeaderAvatar::onBadgeVisibilityChanged(bool)
{
    DROV_UNIMPLEMENTED();
}
