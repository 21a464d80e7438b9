/*
 * Carries out one settings write per start on a worker thread and keeps its outcome until the next
 * job is set.
 */
#include "flushworkerthread.h"

#include "backup/syncstore/zsyncsettingswrapper.h"
#include "util/settings/log.h"

FlushWorkerThread::FlushWorkerThread(QObject *parent)
    : QThread(parent)
{
}

void FlushWorkerThread::setJob(const ZSyncSettingsChanges &data, const QString &filePath, int lockTimeoutMs)
{
    // No lock guards these fields, so they may be set only while the thread is not running.
    m_data = data;
    m_filePath = filePath;
    m_lockTimeoutMs = lockTimeoutMs;
    m_succeeded = false;
}

void FlushWorkerThread::run()
{
    m_succeeded = ZSyncSettingsWrapper::writeToFile(m_data, m_filePath, m_lockTimeoutMs);
    if (!m_succeeded) {
        writeLogWarning(QStringLiteral("FlushWorkerThread writeToFile failed, filePath=%1").arg(m_filePath),
                        QStringLiteral("FlushWorkerThread::run"));
    }
}
