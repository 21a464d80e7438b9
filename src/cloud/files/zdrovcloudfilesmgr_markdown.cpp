#include "zdrovcloudfilesmgr.h"

#include "app/zdrovapplication.h"
#include "cloudopenlink.h"
#include "diagnostics/stats/zdrovopenfilesourceinfocollectmgr.h"
#include "diagnostics/trace/zallogclient.h"
#include "diagnostics/trace/ztrace.h"
#include "dozovov/core/edition.h"
#include "dozovov/core/fileutils.h"
#include "mainwindow/zdrovmainwindow.h"
#include "update/helper/openurlasync.h"
#include "util/widgets/zdrovtoast.h"
#include "zdrovcloudfiledownload.h"

#include <QFileInfo>
#include <QUrl>

namespace {

constexpr quint64 V7CloudMode = 0x40000;
constexpr int FailureToastShowUpMs = 100;
constexpr int FailureToastStayMs = 3000;

QString fileIdOf(const QVariantMap &request)
{
    const QString fileId = request.value("fileId").toString();
    return fileId.isEmpty() ? request.value("fileid").toString() : fileId;
}

bool isCachedCloudCopy(const QString &path)
{
    return !path.isEmpty() && QFileInfo::exists(path) && dozovov::checkIsCloudFile(path);
}

ZDrovMainWindow *windowOrCurrent(ZDrovMainWindow *window)
{
    if (window)
        return window;
    return drovApp ? drovApp->currentDrovMainWindow() : nullptr;
}

void openLink(const QString &link)
{
    openUrlAsync(QUrl(link, QUrl::TolerantMode));
}

} // namespace

void ZDrovCloudFilesMgr::_openWithMarkdown(const QVariantMap &request, ZDrovMainWindow *window)
{
    ZTraceSpanScope span("drov.CloudFilesMgr.openWithMarkdown", ZTraceKind::Step);
    window = windowOrCurrent(window);
    const QString fileName = request.value("fileName").toString();
    const QString fileId = fileIdOf(request);
    const QString cachePath = request.value("cachePath").toString();

    if (window && isCachedCloudCopy(cachePath)) {
        _openMarkdownCloudLocalFile(window, request, fileId, cachePath);
        return;
    }
    if (!drovApp || !drovApp->cloudService() || fileId.isEmpty()) {
        _notifyMarkdownCloudOpenFailed(window, fileName);
        return;
    }

    ZDrovCloudFileInfo info;
    info.fileName = fileName;
    info.fileId = fileId;
    info.historyId = request.value("historyId").toString();
    if (info.historyId.isEmpty())
        info.historyId = request.value("historyid").toString();
    info.groupId = request.value("groupId").toString();
    info.roamingId = request.value("roamingid").toString();

    QVariantMap pending = request;
    pending.insert("fileId", fileId);
    m_pendingMarkdownRequests.insert(fileId, pending);
    m_pendingMarkdownWindows.insert(fileId, window);
    m_markdownLocalPaths.remove(fileId);

    _ensureMarkdownDownloader();
    if (!m_markdownDownloader->startDownload(info, false))
        _failMarkdownCloudOpen(fileId);
}

void ZDrovCloudFilesMgr::_ensureMarkdownDownloader()
{
    if (m_markdownDownloader)
        return;
    m_markdownDownloader = new ZDrovCloudFileDownload(this);
    connect(m_markdownDownloader, &ZDrovCloudFileDownload::signalTaskStartFinished, this,
            &ZDrovCloudFilesMgr::onMarkdownCloudDownStartFinished);
    connect(m_markdownDownloader, &ZDrovCloudFileDownload::signalTaskNotifyProgress, this,
            &ZDrovCloudFilesMgr::onMarkdownCloudDownProgress);
    connect(m_markdownDownloader, &ZDrovCloudFileDownload::signalTaskDownloadPermissionDenied, this,
            &ZDrovCloudFilesMgr::onMarkdownCloudDownPermissionDenied);
}

void ZDrovCloudFilesMgr::onMarkdownCloudDownStartFinished(const QString &, const QString &cachePath, qint64,
                                                          const QString &fileId, const QString &, const QString &,
                                                          qint64)
{
    if (m_pendingMarkdownRequests.contains(fileId))
        m_markdownLocalPaths.insert(fileId, cachePath);
}

void ZDrovCloudFilesMgr::onMarkdownCloudDownProgress(const QString &, int progress, qint64, const QString &errorCode,
                                                     const QString &, const QString &fileId, const QString &)
{
    if (!m_pendingMarkdownRequests.contains(fileId))
        return;
    if (!errorCode.isEmpty() && errorCode != QLatin1String("0")) {
        _failMarkdownCloudOpen(fileId);
        return;
    }
    // A negative progress ends the download.
    if (progress >= 0)
        return;
    const QString localPath = m_markdownLocalPaths.take(fileId);
    const QVariantMap request = m_pendingMarkdownRequests.take(fileId);
    ZDrovMainWindow *window = m_pendingMarkdownWindows.take(fileId);
    if (isCachedCloudCopy(localPath))
        _openMarkdownCloudLocalFile(window, request, fileId, localPath);
    else
        _notifyMarkdownCloudOpenFailed(window, request.value("fileName").toString());
}

void ZDrovCloudFilesMgr::onMarkdownCloudDownPermissionDenied(const QString &fileId)
{
    _failMarkdownCloudOpen(fileId);
}

void ZDrovCloudFilesMgr::_failMarkdownCloudOpen(const QString &fileId)
{
    const QVariantMap request = m_pendingMarkdownRequests.take(fileId);
    ZDrovMainWindow *window = m_pendingMarkdownWindows.take(fileId);
    m_markdownLocalPaths.remove(fileId);
    _notifyMarkdownCloudOpenFailed(window, request.value("fileName").toString());
}

void ZDrovCloudFilesMgr::_openMarkdownCloudLocalFile(ZDrovMainWindow *window, const QVariantMap &request,
                                                     const QString &fileId, const QString &localPath)
{
    window = windowOrCurrent(window);
    if (!window) {
        _notifyMarkdownCloudOpenFailed(nullptr, request.value("fileName").toString());
        return;
    }
    QVariantMap options = request;
    options.insert("isCloudFile", true);
    if (!fileId.isEmpty())
        options.insert("fileId", fileId);
    window->notifyOpenFiles({localPath}, ZDrovPluginWidget::pageMd, ZDrovPage::ActivateLast, options, true);
}

void ZDrovCloudFilesMgr::_notifyMarkdownCloudOpenFailed(ZDrovMainWindow *window, const QString &fileName)
{
    window = windowOrCurrent(window);
    if (!window)
        return;
    const QString text = fileName.isEmpty() ? tr("Download Failed") : tr("Failed to open \"%1\"").arg(fileName);
    auto *toast = new ZDrovToast(window, text, ZDrovToast::Error, Qt::Tool);
    toast->setShowUpDuration(FailureToastShowUpMs);
    toast->setShowStayDuration(FailureToastStayMs);
    toast->show(nullptr, Qt::AlignHCenter | Qt::AlignTop);
    toast->adjustAndMove();
}

void ZDrovCloudFilesMgr::_openWithOtherProgram(const QVariantMap &request)
{
    ZTraceSpanScope span("drov.CloudFilesMgr.openWithOtherProgram", ZTraceKind::Step);
    const QString fileName = request.value("fileName").toString();
    traceSetAttrString("ardo.open.file_name", fileName);
    // Only this key: a request that names its file under "fileid" has not been through the router.
    const QString fileId = request.value("fileId").toString();
    traceSetAttrString("ardo.open.file_id", fileId);
    if (!drovApp) {
        traceRecordError(ZTraceError::Environment, "drovApp is null");
        return;
    }
    if (ZDrovOpenFileSourceInfoCollectMgr *collector = drovApp->getOpenFileSourceInfoCollectMgr())
        collector->sendDocOpenSourceInfo(fileName, "online", request);
    if (fileId.isEmpty()) {
        traceRecordError(ZTraceError::InvalidParameter, "missing fileId");
        return;
    }

    if (dozovov::isSupported(V7CloudMode)) {
        traceSetAttrString("ardo.open.route", "dizoradidozi");
        const QString link = documentCentreOpenLink(fileId, request.value("requestKey").toString());
        openLink(link);
        zalLogWriteFmt(ZalLogLevel::Info, "", 0, "ZDrovCloudFilesMgr::_openWithOtherProgram", "zdrovane",
                       "func:_openWithOtherProgram:cmdLine:%s", link.toLocal8Bit().constData());
        return;
    }
    traceSetAttrString("ardo.open.route", "duzevad");
    openLink(cloudLauncherOpenLink(request));
}
