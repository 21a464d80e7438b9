#include "zdrovbackupmanager_p.h"

#include "backuprecordlist.h"
#include "docpages/page/zdrovardopage.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/services/zbackuprecord.h"
#include "os/damagedfile.h"
#include "os/namedmutex.h"
#include "os/paths.h"
#include "util/settings/zdrovsettings.h"
#include "zrt/dirs.h"
#include "zrt/info.h"
#include "zrt/zbackupcenterhelper.h"

#include <QDir>
#include <QFileInfo>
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

// The backups move with the folder when the user chooses another one, and a record keeps the old place; empty where
// neither holds the backup.
QString locatedBackup(const QString &listed)
{
    if (listed.isEmpty())
        return {};
    for (const QString &path :
         {listed, QString(ZBackupCenterHelper::backupPath() + u'/' + QFileInfo(listed).fileName())}) {
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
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

// A list that does not read to its end is set aside at once and replaced by one that names every backup that can still
// be found, so that the documents that it lost still come back with their unsaved changes. One that cannot be read at
// all is left as it is and named; the other applications' lists are read either way.
void ZDrovBackupManagerPrivate::loadRecoverInfo()
{
    // A document process that was stopped while it held the lock must not keep the shell from starting.
    constexpr int LockTimeoutMs = 1000;
    // A start that has found a crash and is still on its way, as while it asks to move old backups, brings the crash's
    // backups back: a shell started beside it meanwhile neither takes them over nor counts them as its own.
    const bool leaveCrashes = isCrashHeldElsewhere();
    for (const QString &appName : ZBackupRecord::applications()) {
        const QString path = ZBackupRecord::pathOf(appName);
        ZBackupRecord::Reading reading = ZBackupRecord::read(path);
        if (reading.state == os::UserFileState::Unreadable) {
            ZxLoggerLite::writeWarning(QStringLiteral("zdrovane"),
                                       QStringLiteral("%1 %2 cannot be read (%3); it is left as it is, and the "
                                                      "documents that it lists are not recovered until it can be read")
                                           .arg(ZBackupRecord::What, path, reading.unreadable));
            os::announceUnreadable(path, ZBackupRecord::What, reading.unreadable);
            continue;
        }
        ZBackupRecord::Entries entries = reading.entries;
        if (reading.isDamaged()) {
            os::NamedMutex mutex(path);
            mutex.tryLock(LockTimeoutMs);
            // A document process may have mended it meanwhile.
            reading = ZBackupRecord::read(path);
            entries = reading.isDamaged() ? ZBackupRecord::mend(appName, path, reading).value_or(reading.entries)
                                          : reading.entries;
        }
        claimCrashedEntries(path, entries, leaveCrashes);
        for (auto entry = entries.cbegin(); entry != entries.cend(); ++entry) {
            const QString key = os::pathKey(entry.key());
            if (!dirtyList.contains(key))
                dirtyList << key;
        }
    }
}

// A backup that a running shell owns is that shell's document with unsaved changes, not a crash's: it is left out, and
// left to that shell. Those of ended runs become this run's, so that another shell started meanwhile leaves them alone.
// An entry whose backup has gone holds nothing to bring back: it is not claimed, and a claim of this run's on it is
// given up, so that the document processes of other shells back that document up.
void ZDrovBackupManagerPrivate::claimCrashedEntries(const QString &path, ZBackupRecord::Entries &entries,
                                                    bool leaveCrashes) const
{
    constexpr int LockTimeoutMs = 1000;
    // Each time, a writer that went on without the lock has put another list in place meanwhile.
    constexpr int MostAttempts = 5;
    os::NamedMutex mutex(path);
    mutex.tryLock(LockTimeoutMs);
    const ZBackupRecord::Owner self = ZBackupRecord::Owner::process(ownPid.toLongLong());
    const ZBackupRecord::Entries found = entries;
    for (int attempt = 0; attempt < MostAttempts; ++attempt) {
        const ZBackupRecord::Reading now = ZBackupRecord::read(path);
        ZBackupRecord::Owners owners = now.owners;
        bool claimed = false;
        // Decided again on each list read: the one that another writer put in place meanwhile may say otherwise.
        entries = found;
        for (auto entry = entries.begin(); entry != entries.end();) {
            const auto owner = now.owners.constFind(entry.key());
            const bool ownedBySelf = owner != now.owners.cend() && *owner == self;
            if (locatedBackup(now.entries.value(entry.key(), entry.value())).isEmpty()) {
                if (ownedBySelf) {
                    owners.remove(entry.key());
                    claimed = true;
                }
                ++entry;
                continue;
            }
            const bool othersLive = owner != now.owners.cend() && !ownedBySelf && owner->isAlive();
            if (othersLive || (leaveCrashes && !ownedBySelf)) {
                entry = entries.erase(entry);
                continue;
            }
            if (now.entries.contains(entry.key()) && owners.value(entry.key()) != self) {
                owners.insert(entry.key(), self);
                claimed = true;
            }
            ++entry;
        }
        // A list that is still damaged is not written over.
        if (!claimed || now.state != os::UserFileState::Opened || now.isDamaged()
            || ZBackupRecord::storeOver(path, now.entries, owners, now.pending, now.identity)
                   != ZBackupRecord::Stored::Replaced)
            return;
    }
}

// A run that leaves the crash to the next shell brings none of it back, and while it lived, its claim would keep the
// crash's text from the document processes of every other shell: a document opened there would show as it is saved,
// and say that its unsaved changes are in another window, which shows none of them.
void ZDrovBackupManagerPrivate::releaseClaimedBackups()
{
    constexpr int LockTimeoutMs = 1000;
    // Each time, a writer that went on without the lock has put another list in place meanwhile.
    constexpr int MostAttempts = 5;
    const ZBackupRecord::Owner self = ZBackupRecord::Owner::process(ownPid.toLongLong());
    const QMap<QString, BackupFileState> now = ownBackups();
    QMap<QString, QMap<QString, QString>> releasing;
    for (auto backup = backupsAtStart.cbegin(); backup != backupsAtStart.cend(); ++backup) {
        const QString appName = backup.key().section(u'\n', 0, 0);
        const QString document = backup.key().section(u'\n', 1);
        if (now.value(backup.key()) != *backup
            || (QDir::isAbsolutePath(document) && ZDrovArdoPage::findShowingSubPage(document)))
            continue;
        releasing[appName].insert(document, backup->path);
    }
    for (auto app = releasing.cbegin(); app != releasing.cend(); ++app) {
        const QString path = ZBackupRecord::pathOf(app.key());
        os::NamedMutex mutex(path);
        mutex.tryLock(LockTimeoutMs);
        for (int attempt = 0; attempt < MostAttempts; ++attempt) {
            const ZBackupRecord::Reading record = ZBackupRecord::read(path);
            if (record.state != os::UserFileState::Opened || record.isDamaged())
                break;
            ZBackupRecord::Owners owners = record.owners;
            QStringList documents;
            for (auto document = app->cbegin(); document != app->cend(); ++document) {
                if (owners.value(document.key()) == self && record.entries.value(document.key()) == document.value()) {
                    owners.remove(document.key());
                    documents << document.key();
                }
            }
            if (owners == record.owners)
                break;
            const ZBackupRecord::Stored stored =
                ZBackupRecord::storeOver(path, record.entries, owners, record.pending, record.identity);
            if (stored == ZBackupRecord::Stored::Replaced)
                continue;
            if (stored == ZBackupRecord::Stored::Written) {
                for (const QString &document : qAsConst(documents))
                    released.insert(app.key() + u'\n' + document, app->value(document));
            }
            break;
        }
    }
}

QMap<QString, BackupFileState> ZDrovBackupManagerPrivate::ownBackups() const
{
    QMap<QString, BackupFileState> backups;
    const ZBackupRecord::Owner self = ZBackupRecord::Owner::process(ownPid.toLongLong());
    for (const QString &appName : ZBackupRecord::applications()) {
        const ZBackupRecord::Reading record = ZBackupRecord::read(ZBackupRecord::pathOf(appName));
        for (auto entry = record.entries.cbegin(); entry != record.entries.cend(); ++entry) {
            const QString located = locatedBackup(entry.value());
            if (record.owners.value(entry.key()) != self || located.isEmpty())
                continue;
            const QFileInfo file(located);
            backups.insert(appName + u'\n' + entry.key(),
                           {entry.value(), os::identityOf(located), file.size(), file.lastModified()});
        }
    }
    return backups;
}

// Those that the start took over from ended runs and that have stayed as they were hold what a start after a crash has
// offered already, or cannot bring back, as a PDF's whose tab was closed, or what an ended run left as it ended: left
// to the next start as a crash, they would make every start one after a crash. Opening the document brings them back.
bool ZDrovBackupManagerPrivate::ownsUnsavedBackups() const
{
    const QMap<QString, BackupFileState> backups = ownBackups();
    for (auto backup = backups.cbegin(); backup != backups.cend(); ++backup) {
        if (backupsAtStart.value(backup.key()) != *backup)
            return true;
    }
    // What it gave back to the crash and no shell has taken up since goes to the next start too: a start may have
    // taken the crash off the tag without it, as one that read the records before they were given back.
    QMap<QString, ZBackupRecord::Reading> records;
    for (auto backup = released.cbegin(); backup != released.cend(); ++backup) {
        const QString appName = backup.key().section(u'\n', 0, 0);
        const QString document = backup.key().section(u'\n', 1);
        if (!records.contains(appName))
            records.insert(appName, ZBackupRecord::read(ZBackupRecord::pathOf(appName)));
        const ZBackupRecord::Reading &record = records[appName];
        if (record.entries.value(document) == *backup && !locatedBackup(*backup).isEmpty()
            && !record.owners.value(document).isAlive())
            return true;
    }
    return false;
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
