#include "zdrovthumbnailmgr.h"

#include "app/zdrovapplication.h"
#include "dozovov/core/zxloggerlite.h"
#include "pages/model/zdrovpage.h"
#include "pages/model/zdrovsubpage.h"
#include "resourcemanagement/resources/zdrovresourcemanager.h"
#include "zrt/settings.h"

os::WindowId ZDrovThumbnailMgr::getSubpageWnd(ZDrovSubPage *subPage)
{
    const ZDrovPage *page = subPage ? subPage->page() : nullptr;
    if (!page)
        return 0;
    return drovApp->isDrovShelllessMode() ? page->effectiveWinId() : page->winId();
}

void ZDrovThumbnailMgr::requestThumbnail(ZDrovSubPage *subPage, const Callback &callback, bool force)
{
    const os::WindowId window = getSubpageWnd(subPage);
    if (!window) {
        callback({});
        return;
    }
    static const bool isSync = zrt::ZPluginsSettings().value("drovThumbnailmgr/isSync", false).toBool();
    if (isSync || force) {
        callback(captureThumbnail(window));
        return;
    }

    connect(subPage, &QObject::destroyed, this, &ZDrovThumbnailMgr::onSubPageDestroyed, Qt::UniqueConnection);
    QPointer<ZDrovThumbnailAsyncTask> &running = m_tasks[subPage];
    if (!running) {
        auto *task = new ZDrovThumbnailAsyncTask(subPage, window);
        connect(task, &ZDrovThumbnailAsyncTask::taskFinished, this, [this, task] { onTaskFinished(task); });
        task->post(drovApp->resourceManager()->taskPoster());
        running = task;
    }
    running->addCallback(callback);
}

void ZDrovThumbnailMgr::onTaskFinished(const ZDrovThumbnailAsyncTask *task)
{
    // A request made by one of the call-backs would go unanswered if it joined the finished task.
    if (m_tasks.value(task->subPage()) == task)
        m_tasks.remove(task->subPage());
    else
        ZxLoggerLite::writeInfo("ZDrovThumbnailMgr", "onTaskFinished not found match cache");
}

void ZDrovThumbnailMgr::onSubPageDestroyed(QObject *subPage)
{
    m_tasks.remove(subPage);
}
