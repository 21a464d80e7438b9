/*
 * Names the library and the entry function through which onDemandCode() obtains the guide's
 * interface.
 */
#include "guidelibrary.h"

#include "util/system/servicecode.h"

IZDrovBackupGuide *backupGuide()
{
    return onDemandCode<IZDrovBackupGuide>(QLatin1String(ZDrovBackupGuideLibrary), ZDrovBackupGuideEntry,
                                           QStringLiteral("the backup guide"));
}
