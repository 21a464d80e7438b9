#include "zdrovskin.h"

#include "util/unimplemented.h"

void ZDrovSkin::reportAppAppearanceInfo()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovSkin::reportCurrentSkinUse()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovSkin::reportSkinToneSet(bool, bool, bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovSkin::reportSkinStatus()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovSkin::logIconStatistics()
{
    DROV_UNIMPLEMENTED();
}
