// What the document processes leave in the backup folder for the shell's next start: the recovery record of each
// application and the names of the backups. The first line of an input names a backup; all of it is the record.

#include "backup/zdrovbackupmanager_p.h"
#include "common/fuzzsandbox.h"
#include "zrt/zbackupcenterhelper.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>

namespace {

const char *const Applications[] = {"ardo", "slyd", "calq", "pdf"};

bool write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

void readBackupName(const QString &folder, const QString &name)
{
    QString document, id, time;
    parseBackupFileName(name, document, id, time);
    BackupEntry entry;
    if (!backupFileKey(name, entry).isEmpty())
        backupFileTime(entry);
    ZBackupCenterHelper::BKFileInfo_tag info;
    ZBackupCenterHelper::decodeBackupFileName(name, info);

    // A name that the folder can hold is also found there, with the note of its document's path.
    const QString path = folder + u'/' + name;
    if (name.contains(u'/') || name.contains(QChar()) || QFileInfo::exists(path) || !write(path, {}))
        return;
    ZBackupCenterHelper::recordOriginalFilePath(path, name);
    ZBackupCenterHelper::getPdfOriginalFilePath(path);
    collectBackupFiles(folder);
    ZBackupCenterHelper::forgetOriginalFilePath(path);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::initialise();
    const QString folder = ZBackupCenterHelper::defaultBackupPath();
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);

    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    for (const char *application : Applications) {
        if (!write(QStringLiteral("%1/rcvr_%2.ini").arg(folder, application), bytes))
            std::abort();
    }
    readBackupName(folder, QFile::decodeName(bytes.left(bytes.indexOf('\n'))));

    ZDrovBackupManagerPrivate records;
    records.loadRecoverInfo();
    return 0;
}
