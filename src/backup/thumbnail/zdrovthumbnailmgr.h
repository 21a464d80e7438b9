#pragma once

#include "zdrovthumbnailasynctask.h"

#include <QHash>
#include <QPointer>

class ZDrovSubPage;

/// Takes pictures of what sub-pages show, other processes' windows included. It keeps none of them.
class ZDrovThumbnailMgr : public QObject
{
    Q_OBJECT

public:
    using Callback = ZDrovThumbnailAsyncTask::Callback;

    using QObject::QObject;

    /// Calls back once, on the main thread, with a null image when there is nothing to capture. With \a force it does
    /// so before it returns; otherwise requests for one sub-page share a capture on a worker thread.
    void requestThumbnail(ZDrovSubPage *subPage, const Callback &callback, bool force);
    /// The native window to capture for \a subPage: the one that shows its page, or the window that draws a page which
    /// has none of its own; 0 when nothing shows it.
    static os::WindowId getSubpageWnd(ZDrovSubPage *subPage);
    /// The native window that shows the page of \a subPage already, if any: the page's own, or the one that a
    /// document page's document fills.
    static os::WindowId shownSubpageWnd(const ZDrovSubPage *subPage);
    /// The part of \a window that shows the page of \a subPage, in the window's pixels; null for the whole window.
    static QRect subpageArea(ZDrovSubPage *subPage, os::WindowId window);

private:
    void onTaskFinished(const ZDrovThumbnailAsyncTask *task);
    void onSubPageDestroyed(QObject *subPage);

    /// The running capture of each sub-page that was asked for.
    QHash<const QObject *, QPointer<ZDrovThumbnailAsyncTask>> m_tasks;
};
