#include "recordedbackup.h"

#include "dozovov/services/zbackuprecord.h"
#include "os/paths.h"
#include "zrt/dirs.h"
#include "zrt/zbackupcenterhelper.h"

#include <QFileInfo>

QString recordedBackupOf(const QString &appName, const QString &documentId, qint64 shellPid)
{
    if (appName.isEmpty() || documentId.isEmpty())
        return {};
    const QString key = os::pathKey(documentId);
    const ZBackupRecord::Reading record = ZBackupRecord::read(ZBackupRecord::pathOf(appName));
    const ZBackupRecord::Owner shell = ZBackupRecord::Owner::process(shellPid);
    for (auto entry = record.entries.cbegin(); entry != record.entries.cend(); ++entry) {
        if (os::pathKey(entry.key()) != key)
            continue;
        // Another running shell's backup of the document holds that shell's changes, and this shell's document
        // processes neither bring it back nor record one of their own over it.
        if (const auto owner = record.owners.constFind(entry.key());
            shellPid > 0 && owner != record.owners.cend() && *owner != shell && owner->isAlive())
            return {};
        const QString &backup = entry.value();
        if (backup.isEmpty())
            return {};
        // The backups move with the folder when the user chooses another one, and the record keeps the old place. One
        // whose name does not read as a backup's holds the document's changes all the same.
        for (const QString &path :
             {backup, QString(ZBackupCenterHelper::backupPath() + '/' + QFileInfo(backup).fileName())}) {
            if (ZBackupCenterHelper::isListedBackupFile(path))
                return path;
        }
        return {};
    }
    return {};
}
