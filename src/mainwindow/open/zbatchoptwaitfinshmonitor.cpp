/*
 * Gathers the finish signals of several pages into one report. Files are added with watch(), and
 * start() then allows the report, which goes out when no file is pending.
 */
#include "zbatchoptwaitfinshmonitor.h"

#include "pages/model/zdrovpage.h"

ZBatchOptWaitFinshMonitor::ZBatchOptWaitFinshMonitor(bool watchExtendedFunc)
    : m_watchExtendedFunc(watchExtendedFunc)
{
}

void ZBatchOptWaitFinshMonitor::watch(ZDrovPage *page, const QStringList &files)
{
    using Self = ZBatchOptWaitFinshMonitor;
    m_allFiles += files;
    m_pendingFiles += files;
    // A page may be watched for several batches; a second connection would strike files off twice.
    connect(page, &ZDrovPage::printFinshed, this, &Self::onPartOptFinished, Qt::UniqueConnection);
    if (m_watchExtendedFunc)
        connect(page, &ZDrovPage::handleExtendedFuncFinshed, this, &Self::onPartOptFinished, Qt::UniqueConnection);
    connect(page, &QObject::destroyed, this, &Self::onTargetDestory, Qt::UniqueConnection);
}

void ZBatchOptWaitFinshMonitor::start()
{
    m_waiting = true;
    reportIfDone();
}

void ZBatchOptWaitFinshMonitor::onPartOptFinished(const QStringList &files, bool success)
{
    // One entry goes per report, so a file queued twice has to be reported twice.
    for (const QString &file : files)
        m_pendingFiles.removeOne(file);
    // One failure marks the whole batch as failed.
    m_result = m_result && success;
    reportIfDone();
}

void ZBatchOptWaitFinshMonitor::onTargetDestory()
{
    m_result = false;
    // A destroyed page can't answer any more, so the wait for all pages ends as a failure.
    m_pendingFiles.clear();
    reportIfDone();
}

void ZBatchOptWaitFinshMonitor::reportIfDone()
{
    if (!m_waiting || !m_pendingFiles.isEmpty())
        return;
    // Later signals are ignored until the deferred deletion takes place.
    m_waiting = false;
    emit finished(m_allFiles, m_result);
    deleteLater();
}
