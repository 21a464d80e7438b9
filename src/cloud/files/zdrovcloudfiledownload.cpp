#include "zdrovcloudfiledownload.h"

#include "util/unimplemented.h"

ZDrovCloudFileDownload::ZDrovCloudFileDownload(QObject *parent)
    : QObject(parent)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovCloudFileDownload::startDownload(const ZDrovCloudFileInfo &, bool)
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovCloudFileDownload::cancelDownload(const ZDrovCloudFileInfo &)
{
    DROV_UNIMPLEMENTED();
    return false;
}
