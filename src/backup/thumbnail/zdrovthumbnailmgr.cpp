#include "zdrovthumbnailmgr.h"

#include "app/zdrovapplication.h"
#include "docpages/container/zdrovwindowcontainerwidget.h"
#include "docpages/page/zdrovardopage.h"
#include "dozovov/core/zxloggerlite.h"
#include "pages/model/zdrovpage.h"
#include "pages/model/zdrovsubpage.h"
#include "resourcemanagement/resources/zdrovresourcemanager.h"
#include "zrt/settings.h"

namespace {

const QWidget *pageOf(const ZDrovSubPage *subPage)
{
    return subPage ? subPage->page() : nullptr;
}

/// Where \a page lies in the window of its nearest native ancestor, in the window's pixels.
QRect areaInNativeParent(const QWidget *page)
{
    const QWidget *native = page->nativeParentWidget();
    if (!native)
        return {};
    const qreal ratio = native->devicePixelRatioF();
    return {page->mapTo(native, QPoint()) * ratio, page->size() * ratio};
}

} // namespace

os::WindowId ZDrovThumbnailMgr::getSubpageWnd(ZDrovSubPage *subPage)
{
    const QWidget *page = pageOf(subPage);
    if (!page)
        return 0;
    if (drovApp->isDrovShelllessMode())
        return page->effectiveWinId();
    if (const os::WindowId shown = shownSubpageWnd(subPage))
        return shown;
    // A page drawn in its window's own picture is read from that window. Asked for a window of its own, it would get
    // one, which would then cover what the window draws there.
    return page->isVisible() ? page->effectiveWinId() : 0;
}

// A document page has no native window of its own: its document's window lies in the page's container, which covers
// the whole page while it shows.
os::WindowId ZDrovThumbnailMgr::shownSubpageWnd(const ZDrovSubPage *subPage)
{
    const QWidget *page = pageOf(subPage);
    if (!page)
        return 0;
    if (const os::WindowId own = page->internalWinId())
        return own;
    const auto *document = qobject_cast<const ZDrovArdoPage *>(page);
    const QWidget *container = document ? document->clientWidget() : nullptr;
    return container && container->isVisible() ? container->internalWinId() : 0;
}

QRect ZDrovThumbnailMgr::subpageArea(ZDrovSubPage *subPage, os::WindowId window)
{
    const QWidget *page = pageOf(subPage);
    if (!page || drovApp->isDrovShelllessMode() || window == shownSubpageWnd(subPage))
        return {};
    return areaInNativeParent(page);
}

void ZDrovThumbnailMgr::requestThumbnail(ZDrovSubPage *subPage, const Callback &callback, bool force)
{
    const os::WindowId window = getSubpageWnd(subPage);
    if (!window) {
        callback({});
        return;
    }
    const QRect area = subpageArea(subPage, window);
    static const bool isSync = zrt::ZPluginsSettings().value("drovThumbnailmgr/isSync", false).toBool();
    if (isSync || force) {
        callback(captureThumbnail(window, area));
        return;
    }

    connect(subPage, &QObject::destroyed, this, &ZDrovThumbnailMgr::onSubPageDestroyed, Qt::UniqueConnection);
    QPointer<ZDrovThumbnailAsyncTask> &running = m_tasks[subPage];
    if (!running) {
        auto *task = new ZDrovThumbnailAsyncTask(subPage, window, area);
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
