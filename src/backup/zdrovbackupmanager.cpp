#include "zdrovbackupmanager_p.h"

#include "app/zdrovapplication.h"
#include "backup/settings/zdrovoptioncenterproxy.h"
#include "backup/zdrovworkareamanagerproxy.h"
#include "diagnostics/crash/crashhandlers.h"
#include "diagnostics/trace/zperfscope.h"
#include "dozovov/app/zthreadtiming.h"
#include "dozovov/services/zbackupcentermgr.h"
#include "dozovov/services/zscreengrabmgr.h"
#include "dozovov/stats/zdcinfoc.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/process.h"
#include "resourcemanagement/host/zdrovprocesshost.h"
#include "startup/core/zdrovstartup.h"
#include "util/settings/zdrovsettings.h"

namespace {

constexpr int CrashEventFlushMs = 2000;

// False for as long as a run is under way, so a crash leaves it false.
void setBackupSuccessFlag(bool ok)
{
    const QString key = "Application Settings/BackupSuccess";
    ZDrovSettings settings;
    if (settings.value(key).toBool() != ok)
        settings.setValue(key, int(ok));
}

ZDcInfoC *statistics()
{
    return drovApp ? drovApp->getDcInfo() : nullptr;
}

void sendCrashInfoCollect()
{
    if (ZDcInfoC *service = statistics()) {
        service->postGeneralEvent("zdrovane_app_crash", {{"type", "crash"}});
        service->flush(CrashEventFlushMs);
    }
}

} // namespace

bool ZDrovBackupManagerPrivate::isEmbedding()
{
    const ZDrovStartup *startup = drovApp ? drovApp->startupInfo() : nullptr;
    return startup && (startup->getAppMode() & ZDrovStartup::EmbeddingMode);
}

ZDrovBackupManager::ZDrovBackupManager(QObject *parent)
    : QObject(parent)
    , d(std::make_unique<ZDrovBackupManagerPrivate>())
{
    const ZPerfScope perf("ZDrovBackupManager::ZDrovBackupManager");
    recheckCrash();
    d->initLastOpenFileListBeforUpdate();

    if (ZDrovApplication *app = drovApp) {
        connect(app, &QCoreApplication::aboutToQuit, this, &ZDrovBackupManager::onAppAboutToQuit);
        connect(app->getThreadTiming(), &ZThreadTiming::threadTiming, this, &ZDrovBackupManager::onAppThreadTiming);
        connect(app, &ZDrovApplication::firstMainwindowShown, this, &ZDrovBackupManager::onFirstMainwindowShow);
        connectSettingSources();
    }
    setCrashNotifyReceiver(this);
    // A run that ends at once, as an unused prestarted one that an installer waits for, has not crashed: the next start
    // would otherwise find its id on the running tag, and take it for a crash. What it has brought back of a crash that
    // it found goes with it, so the crash is left to the next shell.
    os::setImmediateExitWork([manager = QPointer<ZDrovBackupManager>(this)] {
        if (!manager)
            return;
        manager->leaveCrashToNextShell();
        manager->onAppTerminating();
    });
}

ZDrovBackupManager::~ZDrovBackupManager()
{
    onAppTerminating();
}

void ZDrovBackupManager::connectSettingSources()
{
    using Self = ZDrovBackupManager;

    const ZDrovOptionCenterProxy *options = drovApp->optionCenterProxy();
    connect(options, &ZDrovOptionCenterProxy::backupDirChange, this, &Self::onBackupDirChange);
    connect(options, &ZDrovOptionCenterProxy::backupModeChange, this, &Self::onBackupModeChanged);
    connect(options, &ZDrovOptionCenterProxy::backupKeepCacheDaysChange, this, &Self::onBackupKeepCacheDaysChanged);

    const ZBackupCenterMgr *center = ZBackupCenterMgr::instance();
    connect(center, &ZBackupCenterMgr::backupSwitchStateChanged, this, &Self::onBackupSwitchStateChanged);
    connect(center, &ZBackupCenterMgr::backupDirChange, this, &Self::onBackupDirChange);
    connect(center, &ZBackupCenterMgr::backupModeChange, this, &Self::onBackupModeChanged);
    connect(this, &Self::signalNotifyChangeBkSettings, center, &ZBackupCenterMgr::notifyChangeBackupSettings);
    connect(center, &ZBackupCenterMgr::backupKeepCacheDaysChange, this, &Self::onBackupKeepCacheDaysChanged);

    const ZDrovProcessHost *host = drovApp->processHost();
    connect(host, &ZDrovProcessHost::backupSettingChanged, this, &Self::onBackupSettingChanged);
    connect(host, &ZDrovProcessHost::openBackupcenter, this, &Self::onOpenBackupCenter);
}

void ZDrovBackupManager::load()
{
    if (d->isEmbedding())
        return;
    setBackupSuccessFlag(false);
    d->loadRecoverInfo();
    d->backupsAtStart = d->ownBackups();
}

void ZDrovBackupManager::onNewInstance()
{
    if (!d->isEmbedding())
        setBackupSuccessFlag(true);
}

QString ZDrovBackupManager::recoverPid() const
{
    return d->recoverPid;
}

void ZDrovBackupManager::setRecoverPid(const QString &pid)
{
    d->recoverPid = pid;
}

int ZDrovBackupManager::recoverCount() const
{
    return d->recoverCount;
}

void ZDrovBackupManager::setRecoverCount(int count)
{
    d->recoverCount = count;
}

QString ZDrovBackupManager::getStartFile() const
{
    return d->startFile;
}

void ZDrovBackupManager::setStartFile(const QString &file)
{
    d->startFile = QString(file).replace(u'\\', u'/');
}

void ZDrovBackupManager::openBackupCenter(int page, const QVariantMap &params)
{
    ZBackupCenterMgr::instance()->openBackupCenter(ZBackupCenterMgr::PageType(page), params);
}

void ZDrovBackupManager::onOpenBackupCenter(const QString &pageName, const QVariantMap &params)
{
    openBackupCenter(ZBackupCenterMgr::convertPageType(pageName), params);
}

qint32 ZDrovBackupManager::CrashNotify()
{
    sendCrashInfoCollect();
    if (!d->isEmbedding())
        ZDrovWorkAreaManagerProxy::instance()->notifyOnCrash();
    return 0;
}

void ZDrovBackupManager::onAppAboutToQuit()
{
    if (d->asyncClearTimer)
        d->asyncClearTimer->stop();
    if (d->asyncClearCancel)
        *d->asyncClearCancel = 1;
}

void ZDrovBackupManager::onFirstMainwindowShow(ZDrovMainWindow *)
{
    // An embedded start shows its window without the work areas and backups.
    if (!d->hasCrash || d->isEmbedding())
        return;
    // The crashed run's windows come back only in a shell that holds the work areas. One that is kept out of them, as
    // a second shell is while the first holds them, leaves the crash to the next shell, which would otherwise never
    // offer the crashed run's tabs and unsaved text again.
    ZDrovWorkAreaManagerProxy *workAreas = ZDrovWorkAreaManagerProxy::instance();
    workAreas->init();
    // Work areas that load later, as those that wait for the plug-ins, bring the windows back once they have loaded:
    // until then nothing of the crash has come back, and a run that ends meanwhile leaves it to the next shell.
    if (workAreas->isDecided())
        takeUpCrash();
    else
        connect(workAreas, &ZDrovWorkAreaManagerProxy::decided, this, &ZDrovBackupManager::takeUpCrash,
                Qt::UniqueConnection);
}

void ZDrovBackupManager::takeUpCrash()
{
    if (!d->hasCrash || d->crashTakenUp)
        return;
    if (ZDrovWorkAreaManagerProxy::instance()->isKeptOut()) {
        leaveCrashToNextShell();
        return;
    }
    d->crashTakenUp = true;
    // The work areas are this run's now, which keeps other shells out of them.
    d->crashHold.reset();
}

void ZDrovBackupManager::onAppTerminating()
{
    // A run that took the crash and ends before its first window, as one that an installer or the move of the backups
    // sends away, or one embedded in another program, has brought nothing of it back: the next shell recovers it.
    if (d->hasCrash && !d->crashTakenUp)
        leaveCrashToNextShell();
    // Unsaved changes of this run that nobody has saved or given up, as those of a document whose process ended and
    // whose tab was closed then, come back at the next start as a crash's do. Otherwise only opening the document again
    // would bring them back, and their backups would be kept for good. A start embedded in another program leaves them
    // so too, though it never joins the tag otherwise: its document processes back up what is typed into its window.
    const bool staysOnTag = d->leaveUnsavedBackupsToNextShell();
    if (!d->isEmbedding()) {
        if (!staysOnTag)
            d->clearAppRunningTag();
        setBackupSuccessFlag(true);
    }
    setCrashNotifyReceiver(nullptr);
}

// The error reporter leaves this flag when the user has switched backups on in its dialog.
void ZDrovBackupManager::onAppThreadTiming()
{
    const QString key = "zbackupcenter/openbkswitch_transerr";
    zrt::ZPluginsSettings settings;
    if (!settings.value(key).toBool() || !statistics())
        return;
    dozovov::postEvent("vas_backupcenter_switch",
                       {{"name", "backup_enable"}, {"status", "open"}, {"position", "transerrdlg"}});
    settings.setValue(key, false);
}

void ZDrovBackupManager::onCheckGlobalShortcut()
{
    zrt::ZPluginsSettings settings;
    settings.beginGroup("zshortcut");
    if (settings.value("scrngrab_shortcut_global_conflict").toBool()
        && settings.value("scrngrab_shortcut_global_used_flag").toBool()
        && !settings.value("scrngrab_shortcut_global_conflict_noprompt").toBool()) {
        ZScreengrabMgr::instance()->trigger(ZScreengrabMgr::ShortcutConflictDialog, drovApp->currentDrovMainWindow(),
                                            {{"from", "drovane_startup"}}, nullptr);
    }
}
