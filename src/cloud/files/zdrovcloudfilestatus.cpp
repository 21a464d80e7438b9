#include "zdrovcloudfilestatus.h"

#include "util/unimplemented.h"

void ZDrovCloudFileStatus::refreshState()
{
    DROV_UNIMPLEMENTED();
}
