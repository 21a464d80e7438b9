#include "newuserguide.h"

#include "util/unimplemented.h"

void showNewGuideAfterSplash()
{
    DROV_UNIMPLEMENTED();
}
