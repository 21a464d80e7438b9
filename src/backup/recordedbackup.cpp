#include "recordedbackup.h"

#include "backuprecordlist.h"
#include "os/paths.h"
#include "zrt/dirs.h"
#include "zrt/zbackupcenterhelper.h"

#include <QFileInfo>

QString recordedBackupOf(const QString &appName, const QString &documentId)
{
    if (appName.isEmpty() || documentId.isEmpty())
        return {};
    const QString record = QString("%1/rcvr_%2.ini").arg(ZBackupCenterHelper::defaultBackupPath(), appName);
    const QString key = os::pathKey(documentId);
    for (const QXmlStreamAttributes &file :
         readBackupRecordList(record, QStringLiteral("files")).value_or(QList<QXmlStreamAttributes>())) {
        if (os::pathKey(zrt::path::fromNSHomePath(file.value(QLatin1String("id")).toString())) != key)
            continue;
        const QString backup = zrt::path::fromNSHomePath(file.value(QLatin1String("backup")).toString());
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
