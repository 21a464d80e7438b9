/*
 * Captures a window on a worker thread, then returns by a queued signal to the task's own thread,
 * where the callbacks run and the task deletes itself.
 */
#include "zdrovthumbnailasynctask.h"

#include "dozovov/task/zthreadtaskposter.h"
#include "os/x11/windows.h"

QImage captureThumbnail(os::WindowId window, const QRect &area)
{
    const QImage whole = os::captureWindow(window);
    if (whole.isNull() || area.isNull())
        return whole.convertToFormat(QImage::Format_RGB16);
    const QRect shown = area & whole.rect();
    // Disjoint rectangles intersect to a null one, for which copy() would return the whole
    // picture.
    return shown.isEmpty() ? QImage() : whole.copy(shown).convertToFormat(QImage::Format_RGB16);
}

ZDrovThumbnailAsyncTask::ZDrovThumbnailAsyncTask(const QObject *subPage, os::WindowId window, const QRect &area)
    : m_subPage(subPage)
    , m_window(window)
    , m_area(area)
{
    connect(this, &ZDrovThumbnailAsyncTask::inner_onthread_taskFinished, this, &ZDrovThumbnailAsyncTask::onRunComplete,
            Qt::QueuedConnection);
}

ZDrovThumbnailAsyncTask::~ZDrovThumbnailAsyncTask()
{
    if (m_canceller)
        m_canceller->cancel();
}

void ZDrovThumbnailAsyncTask::post(ZThreadTaskPoster *poster)
{
    const auto capture = [this](const std::atomic_bool &stop) {
        const bool cancelled = stop;
        if (!cancelled)
            m_image = captureThumbnail(m_window, m_area);
        // Emitted after a cancelled run too, whose callbacks then get a null image.
        emit inner_onthread_taskFinished(cancelled);
    };
    m_canceller = poster->postTask(capture, "ZDrovThumbnailMgr::requestThumbnail");
}

void ZDrovThumbnailAsyncTask::onRunComplete(bool)
{
    // Must precede the callbacks: the manager drops the task here, so a request made inside one
    // starts a new capture.
    emit taskFinished();
    for (const Callback &callback : std::exchange(m_callbacks, {}))
        callback(m_image);
    deleteLater();
}
