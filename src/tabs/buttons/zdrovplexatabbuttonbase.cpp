#include "zdrovplexatabbuttonbase.h"

#include "util/unimplemented.h"

bool ZDrovPlexaTabButtonBase::isHovered() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovPlexaTabButtonBase::isCollapsed() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovPlexaTabButtonBase::setCollapsed(bool)
{
    DROV_UNIMPLEMENTED();
}
