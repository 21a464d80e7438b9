#pragma once

#include "dozovov/task/zthreadtaskcanceller.h"
#include "os/x11/windowid.h"

#include <QImage>
#include <QObject>

#include <functional>

class ZThreadTaskPoster;

/// What the window shows in \a area (null for all of it), as a 16-bit image; null when it cannot be read. Callable
/// from any thread.
QImage captureThumbnail(os::WindowId window, const QRect &area = {});

/// One capture on a worker thread. It deletes itself once it has delivered the image on the main thread.
class ZDrovThumbnailAsyncTask : public QObject
{
    Q_OBJECT

public:
    using Callback = std::function<void(const QImage &image)>;

    ZDrovThumbnailAsyncTask(const QObject *subPage, os::WindowId window, const QRect &area = {});
    ~ZDrovThumbnailAsyncTask() override;

    /// Only an address: the sub-page may be gone.
    const QObject *subPage() const { return m_subPage; }
    void addCallback(const Callback &callback) { m_callbacks << callback; }
    void post(ZThreadTaskPoster *poster);

signals:
    void inner_onthread_taskFinished(bool cancelled);
    void taskFinished();

private:
    void onRunComplete(bool cancelled);

    const QObject *const m_subPage;
    const os::WindowId m_window;
    const QRect m_area;
    QImage m_image;
    QList<Callback> m_callbacks;
    ZThreadTaskCancellerPtr m_canceller;
};
