#include "zasyncflushscheduler.h"

#include "flushworkerthread.h"

#include "backup/syncsettings/isyncsettingsdata.h"
#include "os/busypointer.h"
#include "util/settings/log.h"

ZAsyncFlushScheduler::ZAsyncFlushScheduler(QObject *parent)
    : QObject(parent)
{
}

ZAsyncFlushScheduler::~ZAsyncFlushScheduler()
{
    if (!m_worker)
        return;
    if (m_worker->isRunning()) {
        // The worker may be waiting for the file's lock, which a stopped writer keeps.
        const os::BusyPointer busy;
        if (!m_worker->wait(DestructionWaitMs))
            m_worker->wait(LastWaitMs);
    }
    if (m_worker->isRunning())
        abandonWorker();
    else
        delete m_worker;
}

void ZAsyncFlushScheduler::abandonWorker()
{
    // The worker holds its own copy of the changes and writes through a save file, so letting it end later cannot
    // damage the settings file; deleting it while it runs would abort the process.
    disconnect(m_worker, nullptr, this, nullptr);
    m_worker->setParent(nullptr);
    connect(m_worker, &QThread::finished, m_worker, &QObject::deleteLater);
    if (m_worker->isFinished())
        m_worker->deleteLater();
    m_worker = nullptr;
    m_running = false;
    m_writing = nullptr;
}

void ZAsyncFlushScheduler::schedule(IAsyncFlushable *item)
{
    if (!item)
        return;
    if (m_running) {
        m_pending = item;
        return;
    }
    emit aboutFlush();
    const ZSyncSettingsChanges data = item->flushData();
    if (data.isEmpty()) {
        emit afterFlush();
        return;
    }
    m_running = true;
    m_writing = item;
    if (!m_worker) {
        m_worker = new FlushWorkerThread;
        connect(m_worker, &QThread::finished, this, &ZAsyncFlushScheduler::onFlushThreadFinished);
    }
    m_worker->setJob(data, item->flushFilePath(), item->flushLockTimeoutMs());
    m_worker->start(QThread::InheritPriority);
}

void ZAsyncFlushScheduler::onFlushThreadFinished()
{
    if (!m_running)
        return;
    m_running = false;
    IAsyncFlushable *written = std::exchange(m_writing, nullptr);
    if (written && !m_worker->succeeded())
        written->restoreFlushData(m_worker->data());
    emit afterFlush();
    if (IAsyncFlushable *next = std::exchange(m_pending, nullptr))
        schedule(next);
}

void ZAsyncFlushScheduler::waitForExit()
{
    if (!m_worker || !m_worker->isRunning())
        return;
    // The worker may be waiting for the file's lock, which a stopped writer keeps.
    const os::BusyPointer busy;
    if (m_worker->wait(ExitWaitMs))
        return;
    writeLogWarning(
        QStringLiteral("ZAsyncFlushScheduler::waitForExit: worker thread did not finish in 1.5s, terminating"),
        QStringLiteral("ZAsyncFlushScheduler::waitForExit"));
    m_worker->wait(LastWaitMs);
}
