#include "zdrovcloudfileinfo.h"

#include "util/unimplemented.h"

QString ZDrovCloudFileInfo::displayName() const
{
    DROV_UNIMPLEMENTED();
    return fileName;
}
