/*
 * Runs the move in a thread of its own while the page shows its progress. The first showEvent
 * starts the worker; its finished signal records the result, stops the thread and sends nextStep.
 * Leaving early goes through cancelWorker instead, which blocks until the thread has ended. A
 * worker exists only from the start until one of these paths has cleared it, and m_abandoned keeps
 * an abandoned move from being recorded twice.
 */
#include "zmovebackupfilewidget.h"

#include "zdesign/zdesignstyle.h"
#include "zdesign/zdlabel.h"
#include "zdesign/zdprogressbar.h"
#include "zdrovconfigguiderdlg.h"
#include "zmovefilesworker.h"

#include "os/busypointer.h"

#include <QBoxLayout>

#include <utility>

using namespace backupguide;
using Self = ZMoveBackupFileWidget;

ZMoveBackupFileWidget::ZMoveBackupFileWidget(ZDrovConfigGuiderDlg *guide)
    : QWidget(guide)
    , m_guide(guide)
{
}

ZMoveBackupFileWidget::~ZMoveBackupFileWidget()
{
    // A worker that still exists here was never abandoned, so cancelWorker stops it without
    // calling the guide, which may itself be in destruction.
    cancelWorker();
}

void ZMoveBackupFileWidget::abandon()
{
    // The flag is set before the cancelling, because a finished signal may already be queued for
    // the page and onFinished has to drop it. Without a worker the flag stays false.
    if (!m_worker || std::exchange(m_abandoned, true))
        return;
    const os::BusyPointer busy;
    cancelWorker();
}

void ZMoveBackupFileWidget::showEvent(QShowEvent *event)
{
    if (!layout()) {
        initUi();
        startWorker();
    }
    QWidget::showEvent(event);
}

void ZMoveBackupFileWidget::initUi()
{
    m_progressBar = new zd::ZDProgressBar;
    // A range of 0 to 0 would turn the bar into a busy indicator, so an empty list counts as one
    // step.
    m_progressBar->setRange(0, qMax(1, m_guide->moveData().files.size()));
    m_progressBar->setValue(0);
    setSpyName(m_progressBar, "configGuiderDlg_progress");

    zd::ZDLabel *tip = createParagraph(
        m_guide->isImport() ? tr("Backup files are being imported in the background. Please wait patiently.")
                            : tr("Backup files are being migrated in the background. Please wait patiently."),
        "configGuiderDlg_progressTip");
    tip->setAlignment(Qt::AlignCenter);
    QBoxLayout *holder = spaced(new QVBoxLayout, {64, 0, 64, 0}, 0);
    holder->addWidget(tip);

    QBoxLayout *column = spaced(new QVBoxLayout(this), {16, 8, 16, 40}, 8);
    column->addStretch();
    column->addWidget(m_progressBar, 0, Qt::AlignHCenter);
    column->addSpacing(zd::ZDesignStyle::scaled(8));
    column->addLayout(holder);
    column->addStretch();
}

void ZMoveBackupFileWidget::startWorker()
{
    m_worker = std::make_unique<ZMoveFilesWorker>();
    connect(&m_thread, &QThread::started, m_worker.get(), &ZMoveFilesWorker::onMoveFile);
    connect(m_worker.get(), &ZMoveFilesWorker::copyProgressRoutine, this, &Self::onCopyProgressRoutine);
    connect(m_worker.get(), &ZMoveFilesWorker::finished, this, &Self::onFinished);
    connect(this, &Self::cancelMoveFiles, m_worker.get(), &ZMoveFilesWorker::onCancelWorker);
    m_worker->moveToThread(&m_thread);
    m_elapsed.start();
    m_thread.start();
}

void ZMoveBackupFileWidget::stopWorker()
{
    m_thread.quit();
    m_thread.wait();
    m_worker.reset();
}

void ZMoveBackupFileWidget::cancelWorker()
{
    if (!m_worker)
        return;
    // The move forgets a request that came before it began, so it is made again until the thread has ended.
    constexpr int RetryMs = 20;
    // Quitting takes effect only when onMoveFile returns. The loop therefore asks directly and not
    // by a signal, which the busy thread would not handle: a move that needs 70 ms to stop is
    // asked about four times.
    m_thread.quit();
    do
        ZMoveFilesWorker::requestCancel();
    while (!m_thread.wait(RetryMs));
    // Read after the thread has ended, so no lock is needed, and before the worker that holds it
    // is deleted.
    const std::optional<bool> result = m_worker->result();
    m_worker.reset();
    // What the page's end would have recorded, which it no longer reaches once the guide has been left.
    if (m_abandoned && result) {
        m_guide->recordResult(*result);
        reportEnd(*result);
    }
}

void ZMoveBackupFileWidget::onCopyProgressRoutine()
{
    m_progressBar->setValue(m_progressBar->value() + 1);
}

void ZMoveBackupFileWidget::onFinished(bool succeeded)
{
    // A guide that was left has recorded the end already.
    if (m_abandoned)
        return;
    m_progressBar->setValue(m_progressBar->maximum());
    m_guide->recordResult(succeeded);
    stopWorker();
    reportEnd(succeeded);
    emit nextStep();
}

void ZMoveBackupFileWidget::reportEnd(bool succeeded)
{
    // Whole units, rounded down: 1500 bytes are sent as 1 and 2900 ms as 2. The duration includes
    // the wait for the thread to end.
    m_guide->postGuideEvent("configguider_backupmigrateprocess",
                            {{"migrate_filesize", QString::number(m_guide->moveData().totalSize / 1024)},
                             {"migrate_duration", QString::number(m_elapsed.elapsed() / 1000)},
                             {"migrate_result", succeeded ? "success" : "fail"}});
}
