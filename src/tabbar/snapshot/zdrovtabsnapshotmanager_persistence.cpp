#include "app/zdrovapplication.h"
#include "diagnostics/trace/zperfscope.h"
#include "dozovov/app/izappidlesvr.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/damagedfile.h"
#include "os/savefile.h"
#include "pages/browser/zdrovbrowsersubpage.h"
#include "snapshotlog.h"
#include "zdrovpersistentstrategy.h"
#include "zdrovtabsnapshotmanager_p.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

constexpr int OpenAttempts = 3;
constexpr char LoadTag[] = "ZDrovTabSnapshotManagerPrivate::ensureSnapshotsLoaded";
constexpr char SaveTag[] = "ZDrovTabSnapshotManagerPrivate::saveSnapshotsOf";
constexpr char TasksTag[] = "ZDrovTabSnapshotManagerPrivate::executePendingSaveTasks";

} // namespace

void ZDrovTabSnapshotManagerPrivate::ensureStrategy()
{
    if (!strategy)
        strategy = std::make_unique<ZDrovXmlPersistentStrategy>();
}

ZDrovUserTabSnapshotsPtr ZDrovTabSnapshotManagerPrivate::loadSnapshotsOf(const QString &userId)
{
    ZPerfScope perf("ZDrovTabSnapshotManagerPrivate::loadSnapshotsOf");
    auto record = ZDrovUserTabSnapshotsPtr::create();
    if (!userId.isEmpty()) {
        record->userId = userId;
        ensureSnapshotsLoaded(record);
    }
    return record;
}

void ZDrovTabSnapshotManagerPrivate::ensureSnapshotsLoaded(const ZDrovUserTabSnapshotsPtr &record)
{
    if (!record || record->loaded || record->userId.isEmpty())
        return;
    ZPerfScope perf("ZDrovTabSnapshotManagerPrivate::ensureSnapshotsLoaded");
    const QString path = _snapshotsFileOf(record->userId);
    if (path.isEmpty())
        return;
    ensureStrategy();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        logSnapshotError(QString("Failed to open file: %1, because: %2.").arg(path, file.errorString()), LoadTag);
        return;
    }
    logSnapshotInfo(
        QString("Loading snapshots of user: %1 from: %2, file size: %3.").arg(record->userId, path).arg(file.size()),
        LoadTag);
    const os::FileIdentity identity = os::identityOf(file.handle());
    const QByteArray bytes = file.readAll();
    file.close();

    const ZDrovTabSnapshotList loaded = strategy->deserialize(bytes);
    // A damaged file is kept whole beside its place, for the next save would replace it.
    const QString damage = loaded.isEmpty() ? _snapshotsDamage(bytes) : QString();
    if (!damage.isEmpty())
        logSnapshotWarning(
            os::setAsideDamaged(path, QStringLiteral("the record of pinned tabs"), damage, identity).notice, LoadTag);
    // What the record gained before the file could be read stays; the file adds only the ids that it lacks, once
    // each, so a twin in the file or a retried read lists nothing twice.
    for (const QSharedPointer<ZDrovTabSnapshot> &snapshot : loaded) {
        if (!snapshot || snapshot->id.isEmpty() || record->snapshots.contains(snapshot->id))
            continue;
        _completeLoadedSnapshot(snapshot);
        snapshot->persisted = true;
        record->snapshots.insert(snapshot->id, snapshot);
    }
    shrinkToLimit(record, LoadTag);
    record->loaded = true;
}

void ZDrovTabSnapshotManagerPrivate::saveSnapshotsOf(const ZDrovUserTabSnapshotsPtr &record)
{
    ZPerfScope perf("ZDrovTabSnapshotManagerPrivate::saveSnapshotsOf");
    if (!record || !q)
        return;
    if (!record->dirty || record->userId.isEmpty()) {
        record->dirty = false;
        return;
    }
    ensureStrategy();
    const QString path = _snapshotsFileOf(record->userId);
    if (path.isEmpty()) {
        logSnapshotWarning(QString("Bad save path for snapshots of user: %1.").arg(record->userId), SaveTag);
        return;
    }
    // A file that is there but has not been read would lose its snapshots; it is kept until it can be read.
    if (!record->loaded && QFileInfo::exists(path)) {
        ensureSnapshotsLoaded(record);
        if (!record->loaded)
            return;
    }
    // Beside the cloud file's id, whether a web tab shows a page of the cloud service, which comes back from the
    // service that runs at the next start rather than from the port that it had.
    const QByteArray bytes = strategy->serialize(record->snapshots.list, [](const QString &key) {
        return key == QLatin1String("fileId") || key == QLatin1String(ZDrovBrowserSubPage::ServicePageKey);
    });
    if (bytes.isEmpty())
        return;

    QSaveFile file(path);
    for (int failures = 0; !file.open(QIODevice::WriteOnly);) {
        if (++failures == OpenAttempts)
            return;
        logSnapshotError(QString("Failed to open file: %1, because: %2, retry: %3/%4.")
                             .arg(path, file.errorString())
                             .arg(failures)
                             .arg(OpenAttempts - 1),
                         SaveTag);
        const QString folder = _snapshotsDirOf(record->userId);
        if (!QDir(folder).exists() && !QDir().mkpath(folder)) {
            logSnapshotError(QString("Failed to create directory: %1.").arg(folder), SaveTag);
            return;
        }
    }
    const qint64 written = file.write(bytes);
    if (written != bytes.size() || !os::commitSaveFile(file)) {
        logSnapshotError(QString("Failed to write file: %1, because: %2.").arg(path, file.errorString()), SaveTag);
        file.cancelWriting();
        return;
    }
    logSnapshotInfo(QString("Saved snapshots of user: %1 to: %2, expected size: %3, actual saved size: %4.")
                        .arg(record->userId, path)
                        .arg(bytes.size())
                        .arg(written),
                    SaveTag);
    record->dirty = false;
    record->loaded = true;
    for (const QSharedPointer<ZDrovTabSnapshot> &snapshot : qAsConst(record->snapshots.list)) {
        if (snapshot)
            snapshot->persisted = true;
    }
}

void ZDrovTabSnapshotManager::saveSelectedSnapshotsLater()
{
    if (d->appQuitting || d->userSnapshots.isEmpty() || !d->selected || !d->selected->dirty)
        return;
    d->pendingSaveTasks.append([manager = QPointer(this), record = d->selected] {
        if (manager)
            manager->d->saveSnapshotsOf(record);
    });
}

bool ZDrovTabSnapshotManager::event(QEvent *event)
{
    if (event->type() == ZIdleEvent::EventType)
        d->executePendingSaveTasks();
    return QObject::event(event);
}

void ZDrovTabSnapshotManagerPrivate::executePendingSaveTasks()
{
    if (pendingSaveTasks.isEmpty())
        return;
    ZPerfScope perf("ZDrovTabSnapshotManagerPrivate::executePendingSaveTasks");
    logSnapshotInfo("Execute pending tasks for saving...", TasksTag);
    while (!pendingSaveTasks.isEmpty()) {
        const std::function<void()> task = pendingSaveTasks.takeFirst();
        task();
    }
    logSnapshotInfo("All pending tasks for saving have been executed.", TasksTag);
}

void ZDrovTabSnapshotManagerPrivate::ensureAppSignals()
{
    ZDrovApplication *application = drovApp;
    if (!q || appSignalsConnected || !application)
        return;
    QObject::connect(
        application, &QCoreApplication::aboutToQuit, application,
        [manager = q] {
            ZPerfScope perf("ZDrovTabSnapshotManagerPrivate::ensureAppSignals::aboutToQuit");
            if (!manager)
                return;
            ZDrovTabSnapshotManagerPrivate *d = manager->d.get();
            d->appQuitting = true;
            // A sign-out's save may still be queued for the record that it left.
            d->executePendingSaveTasks();
            d->saveSnapshotsOf(d->selected);
        },
        Qt::DirectConnection);
    QObject::connect(
        application, &ZDrovApplication::mainWindowAboutRemove, application,
        [manager = q](ZDrovMainWindow *window) {
            if (window && manager && manager->d->selected)
                manager->d->saveSnapshotsOf(manager->d->selected);
        },
        Qt::DirectConnection);
    appSignalsConnected = true;
}
