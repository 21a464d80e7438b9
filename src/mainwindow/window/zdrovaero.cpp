#include "zdrovaero.h"

#include "util/unimplemented.h"

ZDrovAero::ZDrovAero(QObject *parent)
    : QObject(parent)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovAero::isEnableTranslucentBlur() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovAero::isEnableContentTransition() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovAero::hasStandaloneWindow(const QWidget *) const
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovAero::addSubordinateWindow(QWidget *, QWidget *, int)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovAero::tryAttachSystemShadowBorder(QWidget *, bool)
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovAero::removeStandaloneWindow(QWidget *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovAero::tryLoadContentTransitionSupporter()
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovAero::isGaussianBlurEffectEnabled() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovAero::isGaussianBlurEffectActualEnabled() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovAero::setGaussianBlurEffectEnabled(bool)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovAero::isSupportStyledBackground() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

int ZDrovAero::styledBackgroundType() const
{
    DROV_UNIMPLEMENTED();
    return 0;
}
