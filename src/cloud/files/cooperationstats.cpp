#include "cooperationstats.h"

#include "util/unimplemented.h"

void recordLocalToCloudPageSteps(ZDrovMainWindow *, const QString &)
{
    DROV_UNIMPLEMENTED();
}

void recordLocalToCloudStep(const QString &, const QString &)
{
    DROV_UNIMPLEMENTED();
}

void reportLocalToCloudFinish(const QString &, const QString &, const QString &, bool, bool)
{
    DROV_UNIMPLEMENTED();
}

void recordCloudToLocalStep(const QString &, const QString &, qint64)
{
    DROV_UNIMPLEMENTED();
}

void reportCloudToLocalFinish(const QString &, const QString &, const QString &, bool, bool)
{
    DROV_UNIMPLEMENTED();
}

bool isParallelCloseCollaborationEnabled()
{
    DROV_UNIMPLEMENTED();
    return false;
}

void addParallelCloseCollaboration(const QString &)
{
    DROV_UNIMPLEMENTED();
}

void removeParallelCloseCollaboration(const QString &)
{
    DROV_UNIMPLEMENTED();
}
