#include "openfilerecords.h"

#include "dozovov/core/fileutils.h"
#include "util/unimplemented.h"

void submitOpenFileBasicInfo(int, const OpenFileBasicInfo &)
{
    DROV_UNIMPLEMENTED();
}

void submitOpenFileStageCode(int, const QString &, OpenFileStageCode, const QString &)
{
    DROV_UNIMPLEMENTED();
}

void discardOpenFileRecord(int, const QString &)
{
    DROV_UNIMPLEMENTED();
}

QString fileStorageType(const QString &fileId, const QString &path)
{
    const bool cloud = (!path.isEmpty() && dozovov::checkIsCloudFile(path)) || fileId.toLongLong() > 0;
    return cloud ? QStringLiteral("cloud") : QStringLiteral("local");
}

bool isOpenDocInfoCollectEnabled(const QString &)
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool isGeneralDocOpenInfoFullColEnabled()
{
    DROV_UNIMPLEMENTED();
    return false;
}

QString mixUpDocOpenInfoText(const QString &text)
{
    DROV_UNIMPLEMENTED();
    return text;
}
