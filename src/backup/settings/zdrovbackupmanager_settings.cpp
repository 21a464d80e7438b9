#include "backup/zdrovbackupmanager_p.h"

#include "app/zdrovapplication.h"
#include "backup/zdrovworkareamanagerproxy.h"
#include "diagnostics/trace/zperfscope.h"
#include "docpages/page/zdrovardopage.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "resourcemanagement/host/zdrovprocesshost.h"
#include "resourcemanagement/host/zdrovservicescobclient.h"
#include "zrt/zbackupcenterhelper.h"

#include <algorithm>

namespace {

constexpr char BackupSwitch[] = "BackupSwitch";

/// The application that a change came from knows of it already.
QList<int> pageTypesExcept(const QString &sourceApp)
{
    QList<int> types{ZDrovPage::pageArdo, ZDrovPage::pageSlyd, ZDrovPage::pageCalq, ZDrovPage::pageMarrel};
    types.removeOne(ZDrovPage::appNameToPageType(sourceApp));
    return types;
}

void syncBackupSettings(const QMap<QString, QString> &settings, const QString &sourceApp = {})
{
    for (const int type : pageTypesExcept(sourceApp))
        clientFor(type)->syncBackupSettings(settings, {nullptr, {}, {}, "ZDrovBackupManager::syncBackupSettings"});
}

void syncBackupKeepCacheDays(int days)
{
    for (const int type : pageTypesExcept({}))
        clientFor(type)->setBackupKeepCacheDays(days, {nullptr, {}, {}, "ZDrovBackupManager::syncBackupKeepCacheDays"});
}

} // namespace

void ZDrovBackupManager::setEnableBackup(bool enable)
{
    ZBackupCenterHelper::setEnableBackup(enable);
    onBackupSwitchStateChanged(enable);
    emit signalNotifyChangeBkSettings({{BackupSwitch, enable}});
}

void ZDrovBackupManager::onSyncDrovBackupInfo()
{
    ZPerfScope perf("ZDrovBackupManager::onSyncDrovBackupInfo");
    const auto *page = qobject_cast<ZDrovArdoPage *>(sender());
    if (!page || d->isEmbedding())
        return;
    const auto hostsProcess = [type = page->type()](const ZDrovMainWindow *window) {
        const auto *other =
            window->centralArea() ? qobject_cast<ZDrovArdoPage *>(window->centralArea()->pageByType(type)) : nullptr;
        return other && other->containedWindow();
    };
    // Only the first window of a process needs the list.
    const QList<ZDrovMainWindow *> windows = drovApp->mainWindows();
    if (std::count_if(windows.begin(), windows.end(), hostsProcess) == 1)
        onSyncDrovBackupInfoImpl(page->type());
}

void ZDrovBackupManager::onSyncDrovBackupInfoImpl(int pageType)
{
    ZPerfScope perf("ZDrovBackupManager::onSyncDrovBackupInfoImpl");
    if (const auto client = ZDrovProcessHost::getGoodCobClient(pageType))
        client->syncBackupInfo(ZDrovWorkAreaManagerProxy::instance()->getAllRecoverFileList(pageType),
                               {this, {}, {}, "ZDrovBackupManager::onSyncDrovBackupInfoImpl"});
}

void ZDrovBackupManager::onBackupModeChanged(int mode, int interval)
{
    syncBackupSettings({{"BackupMode", QString::number(mode)}, {"BackupInterval", QString::number(interval)}});
}

void ZDrovBackupManager::onBackupDirChange(const QString &folder)
{
    syncBackupSettings({{"BackupDir", folder}});
}

void ZDrovBackupManager::onBackupSwitchStateChanged(bool enabled)
{
    syncBackupSettings({{BackupSwitch, enabled ? "1" : "0"}});
}

void ZDrovBackupManager::onBackupKeepCacheDaysChanged(int days)
{
    syncBackupKeepCacheDays(days);
}

void ZDrovBackupManager::onBackupSettingChanged(const QString &appName, const QMap<QString, QString> &settings)
{
    syncBackupSettings(settings, appName);
}
