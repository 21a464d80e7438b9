#include "zdrovplexatabbuttonbase.h"

#include "util/unimplemented.h"

bool ZDrovPlexaTabButtonBase::isHovered() const
{
    DROV_UNIMPLEMENTED();
    return false;
}
