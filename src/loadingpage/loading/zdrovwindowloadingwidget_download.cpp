#include "zdrovwindowloadingwidget.h"

#include "app/zdrovapplication.h"
#include "cloud/files/zdrovcloudfiledownload.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dozovov/stats/zdcinfoc.h"
#include "dozovov/task/zthreadtaskposter.h"
#include "dozovov/widgets/zlitelabel.h"
#include "os/accessibilitybus.h"
#include "zdrovringsprogressbar.h"

#include <QDateTime>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>

namespace {

// How long the ring's animations take
constexpr int EnterMs = 180;
constexpr int SimulatedDownloadMs = 1600;
constexpr int LeaveMs = 420;

QString speedText(qint64 bytesPerSecond)
{
    const qint64 kilobytes = bytesPerSecond / 1024;
    if (kilobytes <= 1024)
        return QStringLiteral("%1 KB/S").arg(kilobytes);
    return QStringLiteral("%1 MB/S").arg(double(kilobytes) / 1024, 0, 'f', 2);
}

} // namespace

bool ZDrovWindowLoadingWidget::startDownloadCloudFile()
{
    return startDownloadCloudFile(m_currentId);
}

bool ZDrovWindowLoadingWidget::startDownloadCloudFile(int id)
{
    LoadingInfo *info = record(id);
    if (!info)
        return false;
    info->state = LoadingInfo::Loading;
    if (!checkCooperation(id, false, false))
        startCloudDownload(id);
    // Another document that is on show stays so.
    if (id == m_currentId)
        showLoading(id, false);
    dozovov::postEvent("workspace_ralaydoc_opensuccess");
    return true;
}

void ZDrovWindowLoadingWidget::startCloudDownload()
{
    startCloudDownload(m_currentId);
}

void ZDrovWindowLoadingWidget::startCloudDownload(int id)
{
    using Self = ZDrovWindowLoadingWidget;
    LoadingInfo *info = record(id);
    if (!info)
        return;
    info->coopChecking = info->coopWait = info->enterCooperation = false;
    info->downloading = true;
    setOptionButtonStyle(id);

    if (!m_cloudDownload) {
        m_cloudDownload = new ZDrovCloudFileDownload(this);
        connect(m_cloudDownload, &ZDrovCloudFileDownload::signalTaskNotifyProgress, this, &Self::onUpdateProgress);
        connect(m_cloudDownload, &ZDrovCloudFileDownload::signalTaskStartFinished, this, &Self::onStartDownFinished);
        connect(m_cloudDownload, &ZDrovCloudFileDownload::signalTaskDownloadPermissionDenied, this,
                &Self::onDownloadPermissionDenied, Qt::QueuedConnection);
    }
    if (info->cloudInfo.fileId.isEmpty())
        downloadFailed(id, tr("File not existed"));
    else
        m_cloudDownload->startDownload(info->cloudInfo, false);
}

void ZDrovWindowLoadingWidget::onUpdateProgress(const QString &taskKey, int progress, qint64 speed,
                                                const QString &errorCode, const QString &errorDescription,
                                                const QString &fileId, const QString &cachePath)
{
    // A notice without a file id (a start that failed before the file was known) belongs to no record: records
    // without a cloud file have an empty id too.
    const auto info = std::find_if(m_mapInfo.begin(), m_mapInfo.end(), [&](const LoadingInfo &each) {
        return !fileId.isEmpty() && each.cloudInfo.fileId == fileId;
    });
    if (info == m_mapInfo.end() || !m_cloudProBar)
        return;
    const int id = info.key();
    info->speed = speed;
    info->progress = progress;
    info->errorCode = errorCode;
    info->errorMessage = errorDescription;
    info->state = LoadingInfo::Downloading;
    info->ringFrame = m_cloudProBar->frame();
    if (!cachePath.isEmpty())
        info->cloudInfo.fileCachePath = cachePath;
    if (!errorCode.isEmpty() && errorCode != "0")
        return downloadFailed(id, errorDescription);

    info->downloading = true;
    setOptionButtonStyle(id);
    info->cloudInfo.taskId = taskKey;
    if (progress < 0)
        return finishDownload(id, info->docPath);
    showProgress(id);
}

void ZDrovWindowLoadingWidget::showProgress(int id)
{
    const LoadingInfo *info = shownRecord(id);
    if (!info)
        return;
    if (QDateTime::currentMSecsSinceEpoch() - info->startTime <= EnterMs)
        return m_cloudProBar->startEnter(false);
    if (info->speed > 0)
        showStatusText(id, tr("Loading ") + speedText(info->speed));
    m_cloudProBar->setProgress(info->progress);
    m_optionButton->setEnabled(true);
}

void ZDrovWindowLoadingWidget::finishDownload(int id, const QString &filePath)
{
    const bool ringMoved = m_cloudProBar && m_cloudProBar->progress() >= 1;
    if (ringMoved && !QFileInfo::exists(filePath))
        return downloadFailed(id, tr("Open failed. The file does not exist"));

    int delayMs = 0;
    if (ZDrovRingsProgressBar *ring = shownRing(id)) {
        delayMs = ringMoved ? LeaveMs : SimulatedDownloadMs;
        if (ringMoved)
            ring->startLeave();
        else
            ring->startEnter(true);
    }
    m_pendingOpenId = id;
    _postDelayOpen(id, delayMs);
}

void ZDrovWindowLoadingWidget::downloadFailed(int id, const QString &message)
{
    if (!record(id))
        return;
    const QPointer<QObject> alive(this);
    emit signalDownloadFailed(id, message);
    LoadingInfo *info = alive ? record(id) : nullptr;
    if (!info)
        return;

    info->downloading = false;
    info->state = LoadingInfo::Failed;
    // Kept, so that the document shows its failure again when it becomes current.
    info->errorMessage = message;
    setOptionButtonStyle(id);
    showStatusText(id, message, true, true);
    if (ZDrovRingsProgressBar *ring = shownRing(id))
        ring->showError();
    // The keys stay where they were, on Cancel, which has become Retry: a screen reader hears why the download ended.
    if (shownRecord(id))
        os::announce(m_cloudPanel.statusLabel, message);
}

void ZDrovWindowLoadingWidget::_postDelayOpen(int id, int delayMs)
{
    const LoadingInfo *info = record(id);
    const int cancels = info ? info->cancels : 0;
    const auto open = [this, id, cancels](const std::atomic_bool &cancelled) {
        // A Cancel pressed while the ring leaves ends the download that it shows: nothing opens, and a Retry's
        // download opens on its own end.
        const LoadingInfo *current = cancelled ? nullptr : record(id);
        if (current && current->cancels == cancels)
            onDelayOpen(id);
    };
    m_delayTasks.push_back(
        ZThreadTaskPoster::postMainThreadDelayTask(open, delayMs, "ZDrovWindowLoadingWidget::_postDelayOpen"));
    m_delayTasks.back()->setCancelWhenDestroy();
}

void ZDrovWindowLoadingWidget::onDelayOpen(int id)
{
    if (!record(id))
        return;
    // The receivers may end the loading, or the page.
    const LoadingInfo info = m_mapInfo.value(id);
    const ZDrovCloudFileInfo &file = info.cloudInfo;
    const QPointer<QObject> alive(this);
    if (info.enforceEdit)
        emit signalEnforceEditFlag(file.fileId, file.fileName, file.historyId);
    if (!alive)
        return;

    // Without a shell the document opens inside the signal.
    const bool markFirst = drovApp->isDrovShelllessMode();
    if (markFirst)
        markOpened(id);
    if (info.downloadFile)
        emit signalDownFinished(info.docPath, file.fileId, file.fileName, file.historyId, info.permission, id,
                                file.fileVersion, false);
    else if (info.isResource)
        emit signalDownloadFinished(info.params.value("filePath").toString(), id);
    if (alive && !markFirst)
        markOpened(id);
}

void ZDrovWindowLoadingWidget::markOpened(int id)
{
    LoadingInfo *info = record(id);
    if (!info)
        return;
    info->state = LoadingInfo::Opening;
    info->downloading = false;
    showOpeningAnimation(id);
    showStatusText(id, tr("Opening file..."));
}

void ZDrovWindowLoadingWidget::onOptionButton()
{
    const int id = m_currentId;
    LoadingInfo *info = record(id);
    if (!info)
        return;

    const auto *service = drovApp->cloudService();
    // A shell that has not reached the service yet does not know whether the user is signed in, as after a service
    // that refused to start: the download asks it, starting it for a lasting login as the first attempt did, and a
    // failure says why.
    const bool canDownload = info->downloadFile && service && (service->isLogined() || !service->checkLumoRunning());
    if (info->downloading) {
        cancelDownload(id);
        // The download has ended, whatever the service does with it later: the page says so, and Retry asks anew.
        info->state = LoadingInfo::Failed;
        info->errorCode.clear();
        info->errorMessage = tr("The download was cancelled");
        setOptionButtonStyle(id);
        showStatusText(id, info->errorMessage, true, false);
        // A download that had ended while its ring still moved would otherwise end on the mark of a success.
        if (ZDrovRingsProgressBar *ring = shownRing(id))
            ring->showError();
    } else if (canDownload) {
        if (!info->coopFlag4)
            dozovov::postEvent("cloud_clientfunctions_opencloudfile_loadingerror_click", {{"button", "retry"}});
        reload(id);
    } else if (info->isResource) {
        retry(id);
    } else if (m_cloudProBar) {
        m_cloudProBar->setFrame(0);
        m_cloudProBar->showError();
    }
}

void ZDrovWindowLoadingWidget::reload(int id)
{
    LoadingInfo *info = record(id);
    if (!info)
        return;
    if (info->coopFlag4) {
        info->state = LoadingInfo::Downloading;
        showLoading(id, false);
        startCooperationCheck(id, {false, true, true});
    } else {
        retry(id);
    }
}

void ZDrovWindowLoadingWidget::retry(int id)
{
    LoadingInfo *info = record(id);
    if (!info || !m_cloudProBar || !(m_cloudDownload || info->hadResourceTask))
        return;
    info->downloading = true;
    showRing(id);
    showStatusText(id, tr("Loading "));
    setOptionButtonStyle(id);
    // Last, so that a failure that is known at once stays on show.
    if (info->downloadFile && m_cloudDownload)
        m_cloudDownload->startDownload(info->cloudInfo, true);
    else if (info->isResource)
        downloadSmartResource(info->params);
}

void ZDrovWindowLoadingWidget::cancelDownload(int id)
{
    LoadingInfo *info = record(id);
    if (!info || !std::exchange(info->downloading, false))
        return;
    ++info->cancels;
    if (info->downloadFile && m_cloudDownload)
        m_cancelledAny = m_cloudDownload->cancelDownload(info->cloudInfo) || m_cancelledAny;
    else if (info->isResource)
        cancelResourceTask(*info);
}
