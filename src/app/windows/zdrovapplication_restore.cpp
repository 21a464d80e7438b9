#include "app/zdrovapplication_p.h"

#include "util/unimplemented.h"

QString ZDrovApplication::encodeMainWindowStackSnapshot() const
{
    DROV_UNIMPLEMENTED();
    return {};
}

void ZDrovApplication::beginOpenCancelStackRestore(ZDrovMainWindow *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovApplication::restoreMainWindowAfterOpenCancel(ZDrovMainWindow *)
{
    DROV_UNIMPLEMENTED();
}
