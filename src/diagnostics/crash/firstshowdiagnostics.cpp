#include "firstshowdiagnostics.h"

#include "util/unimplemented.h"

void runFirstShowDiagnostics()
{
    DROV_UNIMPLEMENTED();
}
