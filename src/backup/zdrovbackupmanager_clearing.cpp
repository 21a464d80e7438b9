#include "zdrovbackupmanager_p.h"

#include "dozovov/core/zxloggerlite.h"
#include "dozovov/services/zbackuprecord.h"
#include "os/busypointer.h"
#include "zrt/settings.h"
#include "zrt/zbackupcenterhelper.h"
#include "zrt/zcmc.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <optional>

namespace {

constexpr int StandardKeepDays = 90;
constexpr int MaxDefaultKeepDays = 120;
constexpr int MaxDaysBetweenClearings = 7;
constexpr int BackupsKeptPerDocument = 2;
constexpr int StandardAsyncDelaySec = 30;

constexpr char LastClearKey[] = "LastClearBKTime";
constexpr char LastClearFormat[] = "yyyy-MM-dd hh:mm:ss";

int defaultKeepDays()
{
    const int days = zrt::zcmc::value("BackupKeepCacheDays", "value").toInt();
    const int minimum = std::max(1, zrt::zcmc::intValue("MinKeepCacheDays", "value"));
    return days < minimum || days > MaxDefaultKeepDays ? StandardKeepDays : days;
}

// A period that is not positive would delete every backup.
int keepDays()
{
    const int stored = zrt::ZCommonSettings().value("backup/BackupKeepCacheDays").toInt();
    return stored > 0 ? stored : defaultKeepDays();
}

QDateTime lastClearing()
{
    return QDateTime::fromString(zrt::ZCommonSettings().value(LastClearKey).toString(), LastClearFormat);
}

void recordClearing(const QDateTime &time)
{
    zrt::ZCommonSettings().setValue(LastClearKey, QLocale::c().toString(time, LastClearFormat));
}

// The backups of \a folder that the lists of unsaved documents name, however old: each holds changes that a document
// still shows, or that a start is still to bring back after a crash, as one that another shell's crash leaves while
// this shell runs. A list may name a backup in the folder that the user had chosen before this one: the backups went
// with the folder, and the documents find them in it by their names. None when a list cannot be read, or reads only up
// to a fault: it may name any of them, and none is cleared until it can be read whole.
std::optional<QSet<QString>> listedBackups(const QString &folder, QString *unreadable = nullptr)
{
    QSet<QString> listed;
    for (const QString &appName : ZBackupRecord::applications()) {
        const QString path = ZBackupRecord::pathOf(appName);
        const ZBackupRecord::Reading reading = ZBackupRecord::read(path);
        if (reading.state == os::UserFileState::Unreadable || reading.isDamaged()) {
            const QString why =
                QStringLiteral("the list %1 %2")
                    .arg(path, reading.isDamaged() ? QStringLiteral("is damaged (%1)").arg(reading.damage)
                                                   : QStringLiteral("cannot be read (%1)").arg(reading.unreadable));
            ZxLoggerLite::writeWarning(QStringLiteral("ZDrovBackupManager"),
                                       QStringLiteral("no old backup is cleared: %1").arg(why));
            if (unreadable)
                *unreadable = why;
            return std::nullopt;
        }
        for (const QString &backup : reading.entries) {
            if (backup.isEmpty())
                continue;
            listed << QDir::cleanPath(backup)
                   << QDir::cleanPath(QDir(folder).absoluteFilePath(QFileInfo(backup).fileName()));
        }
    }
    return listed;
}

// Those of one document that are to go.
QStringList expiredBackupsOfDocument(QVector<BackupEntry> backups, const QDateTime &cutoff)
{
    std::sort(backups.begin(), backups.end(),
              [](const BackupEntry &a, const BackupEntry &b) { return backupFileTime(a) > backupFileTime(b); });
    QStringList expired;
    for (int i = 0; i < backups.size(); ++i) {
        if ((i >= BackupsKeptPerDocument || backupFileTime(backups[i]) < cutoff) && !backups[i].path.isEmpty())
            expired << backups[i].path;
    }
    return expired;
}

} // namespace

QString ZDrovBackupManager::getBackupPath() const
{
    return ZBackupCenterHelper::backupPath();
}

void ZDrovBackupManager::getBackupKeepCacheDays(int *days) const
{
    *days = keepDays();
}

void ZDrovBackupManager::checkClearBackupCache()
{
    const int fixedDays = zrt::zcmc::intValue("FixedBackupKeepDays", "value");
    const int days = fixedDays > 0 ? fixedDays : keepDays();

    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime last = lastClearing();
    if (last.isValid() && now < last.addDays(std::min(days, MaxDaysBetweenClearings)))
        return;
    const QString folder = getBackupPath();
    // Left to a later start, which clears them once the lists can be read.
    const std::optional<QSet<QString>> listed = listedBackups(folder);
    if (!listed)
        return;
    recordClearing(now);

    QStringList expired;
    for (const QVector<BackupEntry> &backups : collectBackupFiles(folder)) {
        for (const QString &path : expiredBackupsOfDocument(backups, now.addDays(-days))) {
            if (!listed->contains(QDir::cleanPath(path)))
                expired << path;
        }
    }
    ZBackupCenterHelper::removeBackups(expired);
}

quint64 ZDrovBackupManager::getBKDirtyInfosSize()
{
    const qint64 cutoff = QDateTime::currentDateTime().addDays(-keepDays()).toSecsSinceEpoch();
    const QStringList nameFilters{"*.calq", "*.ardo", "*.pptx", "*.pdf"};

    const QString folder = getBackupPath();
    const std::optional<QSet<QString>> listed = listedBackups(folder);
    quint64 size = 0;
    if (!listed)
        return size;
    for (const QFileInfo &file : QDir(folder).entryInfoList(nameFilters, QDir::Files | QDir::Hidden, QDir::Time)) {
        BackupEntry entry;
        if (!backupFileKey(file.absoluteFilePath(), entry).isEmpty()
            && backupFileTime(entry).toSecsSinceEpoch() < cutoff
            && !listed->contains(QDir::cleanPath(file.absoluteFilePath()))) {
            d->bkDirtyInfos << entry;
            size += file.size();
        }
    }
    return size;
}

quint64 ZDrovBackupManager::getClearBKDirtySize(QString *heldBack)
{
    // The lists are read again: one that cannot be read now may name any collected backup, and a clearing that removed
    // nothing for that reason is no clearing, which would hold the next automatic one back for days.
    QString unreadable;
    const std::optional<QSet<QString>> listed = listedBackups(getBackupPath(), &unreadable);
    if (!listed) {
        if (heldBack)
            *heldBack = unreadable;
        return 0;
    }
    // The options centre waits for the answer, so the clearing cannot leave its thread.
    const os::BusyPointer busy(d->bkDirtyInfos.isEmpty() ? os::BusyPointer::Start::Later : os::BusyPointer::Start::Now);
    QHash<QString, qint64> sizes;
    for (const BackupEntry &entry : qAsConst(d->bkDirtyInfos)) {
        // A backup that a list has named since it was collected holds changes that a document still shows.
        if (!entry.path.isEmpty() && !listed->contains(QDir::cleanPath(entry.path)))
            sizes.insert(entry.path, QFileInfo(entry.path).size());
    }
    quint64 size = 0;
    for (const QString &removed : ZBackupCenterHelper::removeBackups(sizes.keys()))
        size += sizes.value(removed);
    recordClearing(QDateTime::currentDateTime());
    return size;
}

int ZDrovBackupManager::getAsyncClearBackupCacheDelaySec()
{
    const int stored = zrt::ZCommonSettings().value("backup/AsyncClearBackupCacheDelaySec").toInt();
    return stored > 0 ? stored : StandardAsyncDelaySec;
}
