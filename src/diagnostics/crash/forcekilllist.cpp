#include "forcekilllist.h"

#include "util/unimplemented.h"

void addSelfToForceKillList()
{
    DROV_UNIMPLEMENTED();
}

void removeSelfFromForceKillList()
{
    DROV_UNIMPLEMENTED();
}
