#include "zdrovcollectinfohelper.h"

#include "util/unimplemented.h"

ZDrovCollectInfoHelper::ProcessInfo ZDrovCollectInfoHelper::getProcessInfo()
{
    DROV_UNIMPLEMENTED();
    return {};
}
