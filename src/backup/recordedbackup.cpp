#include "recordedbackup.h"

#include "dozovov/services/zbackuprecord.h"
#include "os/paths.h"
#include "zrt/dirs.h"
#include "zrt/zbackupcenterhelper.h"

#include <QFileInfo>

QString recordedBackupOf(const QString &appName, const QString &documentId)
{
    if (appName.isEmpty() || documentId.isEmpty())
        return {};
    const QString key = os::pathKey(documentId);
    const ZBackupRecord::Entries entries = ZBackupRecord::read(ZBackupRecord::pathOf(appName)).entries;
    for (auto entry = entries.cbegin(); entry != entries.cend(); ++entry) {
        if (os::pathKey(entry.key()) != key)
            continue;
        const QString &backup = entry.value();
        if (!ZBackupCenterHelper::isBackupFileName(backup))
            return {};
        // The backups move with the folder when the user chooses another one, and the record keeps the old place.
        for (const QString &path :
             {backup, QString(ZBackupCenterHelper::backupPath() + '/' + QFileInfo(backup).fileName())}) {
            if (QFileInfo(path).isFile())
                return path;
        }
        return {};
    }
    return {};
}
