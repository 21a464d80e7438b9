#include "ztimeoutsender.h"

#include "util/unimplemented.h"

void ZTimeoutSender::processOperationTimeoutTracking(const QStringList &, bool)
{
    DROV_UNIMPLEMENTED();
}
