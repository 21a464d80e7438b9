/*
 * Carries out one backup transaction within onMoveFile, which holds its thread until the end, and
 * then commits or aborts the registry to match, unless the target is already committed. Cancelling
 * goes to the shared service, so it needs no worker.
 */
#include "zmovefilesworker.h"

#include "dozovov/services/backupmigrationservice.h"

using namespace ZBackupMigration;

void ZMoveFilesWorker::onMoveFile()
{
    BackupMigrationService *service = BackupMigrationService::instance();
    const BackupMigrationPlan plan = service->buildShellMigrationPlan();
    // Direct, because a queued signal would wait for this thread, which is busy until the
    // transaction ends.
    const auto progress = connect(service, &BackupMigrationService::progressChanged, this,
                                  &ZMoveFilesWorker::copyProgressRoutine, Qt::DirectConnection);
    const BackupTransactionResult result =
        service->executeBackupTransaction(plan, service->defaultShellMigrationContext());
    disconnect(progress);

    const bool succeeded = result.status == BackupTransactionResult::Succeeded;
    if (!service->isBackupPathCommitted(plan.target)) {
        if (succeeded)
            service->commitShellBackupRegistry(plan);
        else
            service->abortShellBackupRegistry();
    }
    // Kept as well as signalled, because cancelWorker reads it once the thread has ended.
    m_result = succeeded;
    emit finished(succeeded);
}

void ZMoveFilesWorker::onCancelWorker()
{
    requestCancel();
}

void ZMoveFilesWorker::requestCancel()
{
    BackupMigrationService::instance()->requestCancelTransaction();
}
