#include "app/zdrovapplication_p.h"

#include "util/unimplemented.h"

void ZDrovApplication::configsTamperingError()
{
    DROV_UNIMPLEMENTED();
}
