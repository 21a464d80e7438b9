#include "customtabbuttons.h"

#include "util/unimplemented.h"

void loadCustomTabButtonConfig()
{
    DROV_UNIMPLEMENTED();
}

int customTabButtonListSize()
{
    DROV_UNIMPLEMENTED();
    return 0;
}

QWidget *createCustomTabButton(int, QWidget *)
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}
