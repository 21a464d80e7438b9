#include "exceptionuiswitch.h"

#include "util/unimplemented.h"

bool isNewExceptionUiEnabled()
{
    DROV_UNIMPLEMENTED();
    return false;
}
