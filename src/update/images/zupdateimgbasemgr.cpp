#include "zupdateimgbasemgr.h"

#include "os/userfile.h"
#include "updateimgpaths.h"

#include "dozovov/remote/zlantrel.h"
#include "zdownload/zdownloadmgr.h"
#include "zdownload/zdownloadparams.h"
#include "zdownload/zdownloadtask.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>

namespace {

// The download library's kind and urgency of a background fetch.
constexpr int ImageOperation = 5;
constexpr int ImagePriority = 3;
constexpr int ImageTransferTimeoutSeconds = 10;

} // namespace

ZUpdateImgBaseMgr::ZUpdateImgBaseMgr(QObject *parent)
    : QObject(parent)
{
}

ZUpdateImgBaseMgr::~ZUpdateImgBaseMgr()
{
    clearTasks();
}

void ZUpdateImgBaseMgr::loadConfig(const QString &newVersion)
{
    ZLantrel *lantrel = ZLantrel::getInstance();
    if (!lantrel)
        return;
    bool initialised = false;
    bool succeeded = false;
    lantrel->checkProjectInited(projectId(), initialised, succeeded);

    const QPointer<ZUpdateImgBaseMgr> guard(this);
    auto callback = [guard, newVersion](int, bool) {
        ZLantrel *service = ZLantrel::getInstance();
        if (!guard || !service)
            return;
        const QJsonObject config = service->getMostApplicableGroupConfig(guard->projectId(), guard->groupId());
        if (config.isEmpty())
            return;
        guard->parseGroupConfig(config);
        guard->processConfig(newVersion);
    };
    if (initialised && succeeded)
        callback(int(projectId()), true);
    else
        lantrel->subscribeProjectInit(projectId(), this, callback);
}

QStringList ZUpdateImgBaseMgr::readyImageFiles() const
{
    QMutexLocker locker(&mutex);
    return readyFiles;
}

int ZUpdateImgBaseMgr::runningDownloads() const
{
    QMutexLocker locker(&mutex);
    return tasks.size();
}

void ZUpdateImgBaseMgr::processConfig(const QString &newVersion)
{
    if (!isDownloadEnabled(newVersion))
        return;
    const std::vector<ZUpdateImgItem> items = imageItems();
    if (items.empty())
        return;
    const QString folder = imageDir();
    if (folder.isEmpty())
        return;
    {
        QMutexLocker locker(&mutex);
        readyFiles.clear();
    }

    size_t present = 0;
    for (const ZUpdateImgItem &item : items) {
        if (!isPlainFileName(item.fileName))
            continue;
        const QString path = folder + QDir::separator() + item.fileName;
        // The configured digit case must match: an upper-case digest is fetched anew, and checked, at every start.
        if (QFileInfo::exists(path) && fileMd5(path) == item.md5) {
            addReadyFile(path);
            ++present;
        } else {
            startDownload(item, path);
        }
    }
    if (present == items.size())
        notifyIfIdle();
    removeOutdatedImages();
}

TASKID ZUpdateImgBaseMgr::startDownload(const ZUpdateImgItem &item, const QString &savePath)
{
    ZDownloadMgr *manager = ZDownloadMgr::defaultInstance();
    if (item.url.isEmpty() || savePath.isEmpty() || !manager)
        return InvalidTaskId;
    ZDownloadParams params;
    params.setUrl(item.url)
        .setSavePath(savePath)
        .setOperation(ImageOperation)
        .setEnableSSL(false)
        .setPriority(ImagePriority);
    const TASKID id = manager->createTask(params);
    if (id == InvalidTaskId)
        return id;

    auto *task = new ZDownloadTask;
    const int timeout = ImageTransferTimeoutSeconds;
    task->setOption(ZDownloadTask::TransferTimeoutSeconds, &timeout);
    task->attach(id);
    connect(task, &ZDownloadTask::onSuccess, this, &ZUpdateImgBaseMgr::onDownloadSuccess);
    connect(task, &ZDownloadTask::onError, this, &ZUpdateImgBaseMgr::onDownloadError);
    {
        QMutexLocker locker(&mutex);
        tasks.insert(id, task);
        m_expectedMd5.insert(id, item.md5);
    }
    task->run();
    return id;
}

void ZUpdateImgBaseMgr::onDownloadSuccess(TASKID id, const QString &savedPath)
{
    QString expected;
    {
        QMutexLocker locker(&mutex);
        expected = m_expectedMd5.value(id);
    }
    removeTask(id);
    // A file that is not the configured one never reaches the update user interface.
    if (fileMd5(savedPath).compare(expected, Qt::CaseInsensitive) == 0 && !expected.isEmpty())
        addReadyFile(savedPath);
    else
        QFile::remove(savedPath);
    notifyIfIdle();
}

void ZUpdateImgBaseMgr::onDownloadError(TASKID id, const ZDownloadErrorInfo &)
{
    removeTask(id);
    notifyIfIdle();
}

void ZUpdateImgBaseMgr::addReadyFile(const QString &path)
{
    QMutexLocker locker(&mutex);
    if (!readyFiles.contains(path))
        readyFiles.append(path);
}

void ZUpdateImgBaseMgr::notifyIfIdle()
{
    QMutexLocker locker(&mutex);
    if (tasks.isEmpty())
        onImagesReady();
}

void ZUpdateImgBaseMgr::releaseTask(ZDownloadTask *task)
{
    if (!task)
        return;
    disconnect(task, nullptr, this, nullptr);
    task->cancel();
    task->deleteLater();
}

void ZUpdateImgBaseMgr::removeTask(TASKID id)
{
    QMutexLocker locker(&mutex);
    releaseTask(tasks.take(id));
    m_expectedMd5.remove(id);
}

void ZUpdateImgBaseMgr::clearTasks()
{
    QMutexLocker locker(&mutex);
    for (ZDownloadTask *task : qAsConst(tasks))
        releaseTask(task);
    tasks.clear();
    m_expectedMd5.clear();
}

QString ZUpdateImgBaseMgr::fileMd5(const QString &path)
{
    QFile file;
    if (os::openUserFile(file, path) != os::UserFileState::Opened)
        return {};
    QCryptographicHash hash(QCryptographicHash::Md5);
    hash.addData(&file);
    return QString::fromLatin1(hash.result().toHex());
}
