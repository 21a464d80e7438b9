#include "zdrovwindowloadingwidget.h"

#include "util/settings/zdrovsettings.h"
#include "zdownload/zdownloadmgr.h"
#include "zdownload/zdownloadparams.h"
#include "zdownload/zdownloadtask.h"
#include "zdrovringsprogressbar.h"
#include "zrt/dirs.h"

#include <QDir>
#include <QMap>
#include <QPushButton>

namespace {

// The common setting that names the download sources: "prefix::base address" entries separated by ";". None is built
// in, so a resource downloads only from a source that the installation or the user names.
constexpr char SourcesSetting[] = "SmartResourceSources";
constexpr char SourceSeparator[] = ";";
constexpr char PrefixSeparator[] = "::";
constexpr char ResourceFolder[] = "smartResource";
constexpr int ResourceOperation = 5;
constexpr int ResourcePriority = 2;

/// A later entry for a prefix replaces an earlier one; an entry that is not exactly a prefix and an address is passed
/// over.
QMap<QString, QString> sourceTable(const QString &text)
{
    QMap<QString, QString> table;
    for (const QString &entry : text.split(SourceSeparator)) {
        const QStringList parts = entry.split(PrefixSeparator);
        if (parts.size() == 2)
            table.insert(parts.at(0), parts.at(1));
    }
    return table;
}

/// The value as one name in a path, or empty for one that would lead elsewhere.
QString pathName(const QVariant &value)
{
    const QString name = value.toString();
    if (name.contains('/') || name.contains('\\') || name == "." || name == "..")
        return {};
    return name;
}

} // namespace

void ZDrovWindowLoadingWidget::downloadSmartResource(const QVariantMap &params)
{
    using Self = ZDrovWindowLoadingWidget;
    const int id = m_currentId;
    LoadingInfo *info = record(id);
    if (!info)
        return;
    info->downloading = true;
    setOptionButtonStyle(id);
    // One transfer per document: an earlier one that still runs gives way.
    if (info->downloadTask) {
        info->downloadTask->cancel();
        releaseResourceTask(*info);
    }

    const QString url = params.value("url").toString();
    const QString downloadKey = pathName(params.value("downloadKey"));
    const QString fileName = pathName(params.value("fileName"));
    QString address;
    QString localPath;
    if (!url.isEmpty() && !downloadKey.isEmpty() && !fileName.isEmpty()) {
        const int slash = url.indexOf('/');
        const QString prefix = slash < 0 ? url : url.left(slash);
        const QMap<QString, QString> table = sourceTable(ZDrovCommonSettings().value(SourcesSetting).toString());
        const auto source = table.find(prefix);
        if (source != table.end()) {
            address = source.value() + (slash < 0 ? url : url.mid(slash));
            localPath = QDir::toNativeSeparators(
                QStringList{zrt::dirs::officeHome(), ResourceFolder, prefix, downloadKey, fileName}.join('/'));
            info->params.insert("filePath", localPath);
        }
    }

    // Without an address the task is still made and run: its failure is the tab's.
    ZDownloadParams download;
    download.setUrl(address).setOperation(ResourceOperation).setPriority(ResourcePriority).setSavePath(localPath);
    ZDownloadMgr *manager = ZDownloadMgr::defaultInstance();
    const TASKID taskId = manager ? manager->createTask(download) : InvalidTaskId;
    auto *task = new ZDownloadTask(this);
    task->attach(taskId);
    info->downloadTask = task;
    info->hadResourceTask = true;
    connect(task, &ZDownloadTask::onProgress, this, &Self::onUpdateDownloadProgress);
    connect(task, &ZDownloadTask::onSuccess, this, &Self::onDownloadFinish);
    connect(task, &ZDownloadTask::onError, this, &Self::onDownloadError, Qt::QueuedConnection);
    task->run();
}

void ZDrovWindowLoadingWidget::cancelResourceTask(LoadingInfo &info)
{
    // A task that has ended is not touched again.
    if (!info.downloadTask || !info.downloadTask->isRunning())
        return;
    info.downloadTask->cancel();
    releaseResourceTask(info);
}

LoadingInfo *ZDrovWindowLoadingWidget::resourceRecordOfSender(int *id)
{
    auto *task = qobject_cast<ZDownloadTask *>(sender());
    if (!task)
        return nullptr;
    for (auto each = m_mapInfo.begin(); each != m_mapInfo.end(); ++each) {
        if (each->downloadTask == task) {
            *id = each.key();
            return &*each;
        }
    }
    // Its record has gone: the task that has ended is nobody's.
    if (!task->isRunning())
        task->deleteLater();
    return nullptr;
}

void ZDrovWindowLoadingWidget::releaseResourceTask(LoadingInfo &info)
{
    if (info.downloadTask)
        info.downloadTask->deleteLater();
    info.downloadTask = nullptr;
}

void ZDrovWindowLoadingWidget::onUpdateDownloadProgress(TASKID, qint64 total, qint64 received)
{
    int id = 0;
    LoadingInfo *info = resourceRecordOfSender(&id);
    if (!info || !m_cloudProBar)
        return;
    const int percent = total == 0 ? 0 : int(double(received) * 100 / double(total));
    info->state = LoadingInfo::Downloading;
    info->ringFrame = m_cloudProBar->frame();
    info->downloading = true;
    setOptionButtonStyle(id);
    if (id != m_currentId)
        return;
    m_cloudProBar->setProgress(percent);
    m_optionButton->setEnabled(true);
}

void ZDrovWindowLoadingWidget::onDownloadFinish(TASKID, const QString &)
{
    int id = 0;
    LoadingInfo *info = resourceRecordOfSender(&id);
    if (!info)
        return;
    releaseResourceTask(*info);

    // A resource that came before the ring moved has its download shown, as a cloud file's is.
    finishDownload(id, info->params.value("filePath").toString());
}

void ZDrovWindowLoadingWidget::onDownloadError(TASKID, const ZDownloadErrorInfo &)
{
    int id = 0;
    LoadingInfo *info = resourceRecordOfSender(&id);
    if (!info)
        return;
    releaseResourceTask(*info);
    downloadFailed(id, tr("Download Failed"));
}
