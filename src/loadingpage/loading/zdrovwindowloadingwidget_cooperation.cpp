/*
 * Decides whether a cloud document must pass a cooperation check before it is downloaded, and acts
 * on the answer. Settings and the file type select the checks, the cloud service is asked, and its
 * reply arrives later through slots keyed by the document id. Those slots update the shared record
 * in m_mapInfo, then open the document online, show it as loading or fall back to a plain
 * download.
 */
#include "zdrovwindowloadingwidget.h"

#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dozovov/core/callbyname.h"
#include "zrt/settings.h"

#include <QFileInfo>

namespace {

bool isCooperationCheckEnabled()
{
    static const bool enabled =
        zrt::ZPluginsSettings().value("halvern/cooperation/checkCooperationEnabled", true).toBool();
    return enabled;
}

// Both settings must be true; defaultValue stands in for whichever key is missing. The callers
// keep the result in a static, so a changed setting takes effect after a restart.
bool isTagChecked(const char *tag, const char *check, bool defaultValue)
{
    const zrt::ZArdoCloudSettings settings;
    return settings.value(tag, defaultValue).toBool() && settings.value(check, defaultValue).toBool();
}

bool isOnlineModeTagCheckEnabled()
{
    static const bool enabled = isTagChecked("enableOnlineModeTag", "checkOnlineModeTagBeforeOpen", true);
    return enabled;
}

bool isFinalFileTagCheckEnabled()
{
    static const bool enabled = isTagChecked("enableFinalFileTag", "checkFinalFileTagBeforeOpen", false);
    return enabled;
}

} // namespace

// True means a check is under way and the caller must not download yet; startDownloadCloudFile
// starts the download itself on false. A PDF can get the final-file check alone: with that setting
// off, it returns false at once.
bool ZDrovWindowLoadingWidget::checkCooperation(int id, bool skipOnline, bool skipFinal)
{
    const LoadingInfo info = m_mapInfo.value(id);
    const bool pdf = QFileInfo(info.fileName).suffix().compare("pdf", Qt::CaseInsensitive) == 0;
    const CooperationChecks checks{!pdf && isCooperationCheckEnabled(),
                                   !pdf && !skipOnline && isOnlineModeTagCheckEnabled(),
                                   !skipFinal && isFinalFileTagCheckEnabled()};
    if (!checks.cooperation && !checks.onlineMode && !checks.finalFile)
        return false;
    ZDrovCloudSvrProxy *service = drovApp->cloudService();
    if (service && !info.cloudInfo.fileId.isEmpty() && service->cooperativeDocHasOpened(info.cloudInfo.fileId))
        return false;
    return startCooperationCheck(id, checks);
}

bool ZDrovWindowLoadingWidget::startCooperationCheck(int id, CooperationChecks checks)
{
    LoadingInfo *info = record(id);
    ZDrovCloudSvrProxy *service = drovApp->cloudService();
    if (!info || info->cloudInfo.fileId.isEmpty() || !service)
        return false;
    info->coopChecking = true;
    setOptionButtonStyle(id);

    if (const QObject *dialogs = service->lumoDlgObj()) {
        const auto follow = [&](const char *signal, const char *slot) {
            // A retry runs this again on the same objects; without a unique connection, one reply
            // would call the slot several times.
            dozovov::connectByName(dialogs, signal, this, slot, Qt::UniqueConnection);
        };
        follow(SIGNAL(cooperationCheckResult(int, bool, bool, bool, bool, bool)),
               SLOT(onCooperationCheckResult(int, bool, bool, bool, bool, bool)));
        follow(SIGNAL(openDocDirect(int)), SLOT(onOpenDocDirect(int)));
        follow(SIGNAL(openDocReadOnly(int)), SLOT(onOpenDocReadOnly(int)));
        follow(SIGNAL(openDocForEdit(int)), SLOT(onOpenDocForEdit(int)));
    }
    // A copy, so the arguments stay valid even if the call changes m_mapInfo.
    const LoadingInfo asked = *info;
    return service->checkDocCooperativeStatus(this, parentWidget(), id, asked.cloudInfo.fileId, asked.fileName,
                                              asked.from, qint64(asked.requestedVersion), checks.cooperation,
                                              checks.onlineMode, checks.finalFile, false);
}

void ZDrovWindowLoadingWidget::onCooperationCheckResult(int id, bool wait, bool, bool third, bool fourth,
                                                        bool openOnline)
{
    if (LoadingInfo *info = record(id)) {
        info->coopChecking = false;
        info->coopWait = wait;
        info->coopFlag3 = third;
        info->coopFlag4 = fourth;
        // openOnline picks the address: true gives "documentfinal", while third alone gives
        // "joinonline".
        if (third || openOnline)
            return openCloudDocOnline(QString(info->cloudInfo.fileId), openOnline);
    }
    // With wait set, the record stays as it is until a later slot call opens the document.
    if (!wait)
        onOpenDocDirect(id);
}

void ZDrovWindowLoadingWidget::onCooperationProxyCheckResult(int id, bool enter)
{
    if (LoadingInfo *info = record(id)) {
        info->coopChecking = info->coopWait = info->coopFlag3 = false;
        info->enterCooperation = enter;
        // Makes a later reload ask for the online-mode and final-file checks again instead of
        // retrying the download.
        info->coopFlag4 = true;
        info->state = LoadingInfo::Loading;
    }
    if (enter)
        showLoading(id, false);
    else
        onOpenDocDirect(id);
}

void ZDrovWindowLoadingWidget::onCheckCoopFileStatusResult(int id, bool ok)
{
    LoadingInfo *info = record(id);
    if (!ok || !info)
        return onOpenDocDirect(id);
    info->coopChecking = info->coopWait = info->coopFlag3 = info->coopFlag4 = false;
    info->enterCooperation = true;
    info->state = LoadingInfo::Loading;
    showLoading(id, false);
}
