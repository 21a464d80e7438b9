/*
 * Runs queued loads in turn: a finished signal of the watched sub page calls reload(), which ends
 * the watch and starts the next load. Both the watch and the queue hold guarded pointers, so a sub
 * page may be destroyed meanwhile.
 */
#include "zdrovopenpreviewloadhelper.h"

#include "docpages/subpage/zdrovardosubpage.h"

ZDrovOpenPreviewLoadHelper::ZDrovOpenPreviewLoadHelper(QObject *parent)
    : QObject(parent)
{
}

ZDrovArdoSubPage *ZDrovOpenPreviewLoadHelper::subPage() const
{
    return m_watched;
}

void ZDrovOpenPreviewLoadHelper::setSubPage(ZDrovArdoSubPage *subPage)
{
    if (!subPage || m_watched)
        return;
    m_watched = subPage;
    for (const auto finished : {&ZDrovArdoSubPage::newDocumentFinished, &ZDrovArdoSubPage::openFilesFinished,
                                &ZDrovArdoSubPage::recoverDocumentFinished})
        connect(subPage, finished, this, &ZDrovOpenPreviewLoadHelper::reload, Qt::UniqueConnection);
}

void ZDrovOpenPreviewLoadHelper::append(ZDrovArdoSubPage *subPage)
{
    m_queue.append(subPage);
}

void ZDrovOpenPreviewLoadHelper::reload()
{
    if (m_watched) {
        m_watched->enableOpenPreviewCanActivate(true);
        // Without this, a second finished signal of the same sub page would advance the queue
        // again.
        m_watched->disconnect(this);
    }
    // setSubPage() ignores newcomers while this is set, so it is emptied before the next load
    // starts.
    m_watched.clear();
    loadNext();
}

void ZDrovOpenPreviewLoadHelper::clear()
{
    m_queue.clear();
}

void ZDrovOpenPreviewLoadHelper::loadNext()
{
    while (!m_queue.isEmpty()) {
        const QPointer<ZDrovArdoSubPage> next = m_queue.takeFirst();
        if (!next)
            continue;
        if (next->getCloseMode() == ZDrovSubPage::NotClosing) {
            next->on_this_load();
            return;
        }
        // A sub page already closing is closed instead of loaded, and the loop goes on to the
        // next.
        next->close();
    }
}
