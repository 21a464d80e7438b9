#include "zdrovcloudfileinfo.h"

QString ZDrovCloudFileInfo::displayName() const
{
    // The cloud tells files of one name apart by a suffix; a name that is nothing but the suffix stays whole.
    const int suffix = fileName.indexOf(QLatin1String("_ID_"));
    return suffix > 0 ? fileName.left(suffix) : fileName;
}
