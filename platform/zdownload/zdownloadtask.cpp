/*
 * Takes one download from its number to a final signal. run() queues start(), which takes the
 * parameters out of the manager and gives them to the transfer with three callbacks; these lead to
 * onProgress, or through finish() to onSuccess or onError. run() and cancel() each raise m_run,
 * and a queued start or a callback that holds an older count does nothing.
 */
#include "zdownloadtask.h"

#include "zdownloadmgr.h"
#include "zdownloadnetcode.h"
#include "zdownloadparams.h"

#include <QThread>

namespace {

void registerTypes()
{
    // Receivers connect with queued connections, which know the types by the names in the signals.
    static const bool registered = [] {
        qRegisterMetaType<TASKID>("TASKID");
        qRegisterMetaType<ZDownloadErrorInfo>();
        qRegisterMetaType<ZDownloadErrorInfo>("ZDownloadErrorInfo");
        return true;
    }();
    Q_UNUSED(registered)
}

} // namespace

ZDownloadTask::ZDownloadTask(QObject *parent)
    : QObject(parent)
{
    registerTypes();
}

ZDownloadTask::~ZDownloadTask()
{
    cancel();
}

// The value must point to an int. A negative one becomes 0, which keeps Qt's default timeout.
bool ZDownloadTask::setOption(int option, const void *value)
{
    if (option != TransferTimeoutSeconds || !value)
        return false;
    m_timeoutSeconds = qMax(0, *static_cast<const int *>(value));
    return true;
}

void ZDownloadTask::attach(TASKID id, ZDownloadMgr *manager)
{
    // Must come before the new number and manager are set, since it drops the download under the
    // old ones.
    cancel();
    m_id = id;
    m_manager = manager ? manager : ZDownloadMgr::defaultInstance();
}

void ZDownloadTask::run()
{
    if (m_running)
        return;
    m_running = true;
    // After attach() has made the count 1, run() makes it 2 and a cancel() 3: the queued call
    // still holds 2 and starts nothing.
    const quint64 run = ++m_run;
    // The reports come from the event loop of the task's thread, also for a download that cannot start.
    QMetaObject::invokeMethod(
        this,
        [this, run] {
            if (run == m_run)
                start();
        },
        Qt::QueuedConnection);
}

void ZDownloadTask::start()
{
    ZDownloadParams params;
    if (!m_manager || !m_manager->takeTask(m_id, &params))
        return fail({ZDownloadErrorInfo::NoTask, QStringLiteral("there is no download to run")});
    // The manager no longer holds the download, so a failure from here on uses up its number.
    const ZDownloadNetCode *code = ZDownloadMgr::netCode();
    if (!code)
        return fail({ZDownloadErrorInfo::NoTransfer, QStringLiteral("the transfer cannot be loaded")});

    // The callbacks may outlive the task, so they test the pointer before they read its count.
    const QPointer<ZDownloadTask> self(this);
    const quint64 run = m_run;
    const auto current = [self, run] { return self && self->m_run == run; };
    ZDownloadTransferCalls calls;
    calls.progress = [self, current](qint64 total, qint64 received) {
        if (current())
            emit self->onProgress(self->m_id, total, received);
    };
    calls.success = [self, current](const QString &path) {
        if (!current())
            return;
        // Comes before the signal, so that a receiver may attach and run the next download from
        // its slot.
        self->finish();
        emit self->onSuccess(self->m_id, path);
    };
    calls.error = [self, current](const ZDownloadErrorInfo &error) {
        if (current())
            self->fail(error);
    };
    m_transfer = code->start(params, m_timeoutSeconds, calls);
}

void ZDownloadTask::finish()
{
    m_running = false;
    // The transfer is reporting from one of its own slots.
    if (m_transfer)
        m_transfer->deleteLater();
    m_transfer = nullptr;
}

void ZDownloadTask::fail(const ZDownloadErrorInfo &error)
{
    finish();
    emit onError(m_id, error);
}

void ZDownloadTask::cancel()
{
    ++m_run;
    m_running = false;
    if (m_transfer) {
        // The transfer may be deleted only once it has ended or been aborted, so the abort comes
        // first.
        if (const ZDownloadNetCode *code = ZDownloadMgr::netCode())
            code->abort(m_transfer);
        m_transfer->deleteLater();
        m_transfer = nullptr;
    } else if (m_manager) {
        // A download that has not started, and now never will.
        m_manager->dropTask(m_id);
    }
}
