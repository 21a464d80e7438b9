#include "rippleeffectconfig.h"

#include "util/unimplemented.h"

void initRippleEffectConfig()
{
    DROV_UNIMPLEMENTED();
}
