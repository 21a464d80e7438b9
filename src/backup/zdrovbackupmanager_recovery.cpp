#include "zdrovbackupmanager_p.h"

#include "backuprecordlist.h"
#include "os/paths.h"
#include "util/settings/zdrovsettings.h"
#include "zrt/dirs.h"
#include "zrt/info.h"
#include "zrt/product.h"
#include "zrt/zbackupcenterhelper.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>

namespace {

// The "id" of every "file" in the list of this name; none when the record is missing or malformed.
QStringList readFileIds(const QString &recordPath, const QString &listName)
{
    QStringList ids;
    for (const QXmlStreamAttributes &file :
         readBackupRecordList(recordPath, listName).value_or(QList<QXmlStreamAttributes>()))
        ids << file.value(QLatin1String("id")).toString();
    return ids;
}

// True once per user.
bool isNeedLastOpenFile()
{
    const QString key = "Application Settings/UpdateRecoverCheckTag";
    ZDrovSettings settings;
    if (settings.value(key).toBool())
        return false;
    settings.setValue(key, true);
    return true;
}

bool isBeforVersionV11()
{
    const QStringList parts = zrt::info::lowerVersion().split(u'.');
    const int major = parts.first().toInt();
    return parts.size() == 4 && major >= 1 && major <= 10;
}

bool isStartPageTitle(const QString &text)
{
    const char *title = QT_TRANSLATE_NOOP(
        "ZDrovBackupManager",
        "Find templates, check documents, find application and enjoy privileges, all in your office start page.");
    return text.compare(QLatin1String(title), Qt::CaseInsensitive) == 0
           || text.compare(ZDrovBackupManager::tr(title), Qt::CaseInsensitive) == 0;
}

QStringList getLastOpenFileList(const QString &appName)
{
    QStringList paths;
    for (const QString &id : readFileIds(QString("%1/%2.bkl").arg(zrt::dirs::backup(), appName), "lastOpenFiles")) {
        if (!isStartPageTitle(id))
            paths << ZDrovBackupManagerPrivate::adjustFilePath(id);
    }
    return paths;
}

} // namespace

// Paths keep their case: A.docx and a.docx are two documents, and only the one in backup is dirty.
bool ZDrovBackupManager::isInDirtyList(const QString &path) const
{
    return d->dirtyList.contains(os::pathKey(path));
}

void ZDrovBackupManager::updateDirtyList(const QString &path, bool add)
{
    if (!add)
        d->dirtyList.removeAll(os::pathKey(path));
    else if (!isInDirtyList(path))
        d->dirtyList << os::pathKey(path);
}

bool ZDrovBackupManager::isNeedRecoverFileBeforUpdate() const
{
    return !d->lastOpenFilesBeforUpdate.isEmpty();
}

QMap<QString, QStringList> ZDrovBackupManager::getLastOpenFilesBeforUpdate() const
{
    return d->lastOpenFilesBeforUpdate;
}

QString ZDrovBackupManagerPrivate::adjustFilePath(QString path)
{
    return path.replace(u'\\', u'/').replace(QRegularExpression("/{2,}"), "/");
}

// A malformed record loses only its own application's documents; the other applications' records are still read.
void ZDrovBackupManagerPrivate::loadRecoverInfo()
{
    for (const QString &appName : QStringList{"ardo", "slyd", "calq", zrt::componentTypeName(zrt::ComponentPdf)}) {
        const QString record = QString("%1/rcvr_%2.ini").arg(ZBackupCenterHelper::defaultBackupPath(), appName);
        for (const QString &id : readFileIds(record, "files")) {
            const QString key = os::pathKey(zrt::path::fromNSHomePath(id));
            if (!dirtyList.contains(key))
                dirtyList << key;
        }
    }
}

// Versions before 11 kept a running tag per application.
void ZDrovBackupManagerPrivate::initLastOpenFileListBeforUpdate()
{
    if (!isNeedLastOpenFile() || !isBeforVersionV11())
        return;

    const zrt::ZVersionSettings settings;
    for (const QString &appName : QStringList{"ardo", "slyd", "calq", "pdf"}) {
        const QStringList tag = settings.value(appName + "/Application Settings/RestartAppInfo").toString().split(u',');
        if (std::any_of(tag.begin(), tag.end(), [this](const QString &entry) { return isCrashedTag(entry); }))
            lastOpenFilesBeforUpdate[appName] = getLastOpenFileList(appName);
    }
}
