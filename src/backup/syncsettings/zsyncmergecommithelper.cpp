/*
 * Decides when and on which thread a settings object's data is written. A delayed commit starts
 * the timer, whose timeout hands the data to the scheduler or, failing that, writes it on the
 * calling thread. An immediate commit and application quit skip the window and write directly.
 */
#include "zsyncmergecommithelper.h"

#include "zasyncflushscheduler.h"

#include "backup/syncsettings/isyncsettingscontroller.h"
#include "backup/syncsettings/isyncsettingsdata.h"

#include <QCoreApplication>

ZSyncMergeCommitHelper::ZSyncMergeCommitHelper(QObject *parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(CommitWindowMs);
    connect(&m_timer, &QTimer::timeout, this, &ZSyncMergeCommitHelper::onTimeout);
    if (QCoreApplication *application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, &ZSyncMergeCommitHelper::onAboutToQuit);
}

void ZSyncMergeCommitHelper::setAsyncFlush(bool on)
{
    m_asyncFlush = on;
    if (!on) {
        if (m_scheduler) {
            m_scheduler->waitForExit();
            delete m_scheduler;
            m_scheduler = nullptr;
        }
        return;
    }
    if (m_scheduler)
        return;
    m_scheduler = new ZAsyncFlushScheduler(this);
    connect(m_scheduler, &ZAsyncFlushScheduler::aboutFlush, this, &ZSyncMergeCommitHelper::aboutSettingsFlush);
    connect(m_scheduler, &ZAsyncFlushScheduler::afterFlush, this, &ZSyncMergeCommitHelper::afterSettingsFlush);
}

void ZSyncMergeCommitHelper::flushNow(bool announce)
{
    ISyncSettingsData *data = m_controller ? m_controller->getSettingsData() : nullptr;
    if (!data)
        return;
    if (announce)
        emit aboutSettingsFlush();
    data->flush();
    if (announce)
        emit afterSettingsFlush();
}

void ZSyncMergeCommitHelper::commit(bool immediate)
{
    if (!immediate) {
        // A running timer is not restarted, so commits at 0, 500 and 1900 ms share the write at
        // 2000 ms and a steady stream cannot postpone it.
        if (!m_timer.isActive())
            m_timer.start();
        return;
    }
    // Wait for the worker first, because both writes go to the same item's file.
    if (m_scheduler && m_scheduler->isRunning())
        m_scheduler->waitForExit();
    flushNow(true);
    m_timer.stop();
}

void ZSyncMergeCommitHelper::cancel()
{
    m_timer.stop();
    if (m_scheduler)
        m_scheduler->waitForExit();
}

void ZSyncMergeCommitHelper::onTimeout()
{
    ISyncSettingsData *data = m_controller ? m_controller->getSettingsData() : nullptr;
    if (m_asyncFlush && m_scheduler && data) {
        // An item without this interface is written by flushNow below, even with asynchronous
        // flushing on.
        if (IAsyncFlushable *flushable = data->asyncFlushable()) {
            m_scheduler->schedule(flushable);
            return;
        }
    }
    flushNow(true);
}

void ZSyncMergeCommitHelper::onAboutToQuit()
{
    m_timer.stop();
    if (m_scheduler)
        m_scheduler->waitForExit();
    // Written without signals, so listeners are not called during shutdown.
    flushNow(false);
}
