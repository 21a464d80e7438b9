#include "clouddocsaddresses.h"

#include "util/unimplemented.h"

bool isCloudDocsShareLink(const QString &)
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool shouldUseCloudDocsContainer(const QString &)
{
    DROV_UNIMPLEMENTED();
    return false;
}
