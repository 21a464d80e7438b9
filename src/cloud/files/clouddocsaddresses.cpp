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

bool isCloudDocsContainerUnified()
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool isCloudDocsHomeOrNewFileUrl(const QString &)
{
    DROV_UNIMPLEMENTED();
    return false;
}

QString appendCloudDocsUrlQuery(const QString &url, const QString &)
{
    DROV_UNIMPLEMENTED();
    return url;
}

bool createOnlineDocByAppName(const QString &, const QString &, const QString &, const QString &)
{
    DROV_UNIMPLEMENTED();
    return false;
}
