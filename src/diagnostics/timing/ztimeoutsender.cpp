#include "ztimeoutsender.h"

#include "app/zdrovapplication.h"
#include "diagnostics/stats/relateid.h"
#include "dozovov/stats/zdcinfocdetail.h"
#include "zapmsdkclient.h"
#include "zrt/zcc.h"

#include <QThreadPool>

namespace {

enum NoticeField { Id, Name, Timeout, Command, ProcessId, Component, FieldCount };

constexpr int DefaultDumpSampleRate = 1000;

/// One operation in so many gets a dump; 0 for none.
int readDumpSampleRate(const QString &component)
{
    const QString prefix = "ardooffice/" + component;
    if (!zrt::zcc::value(prefix + "/OperationTimeoutTrackingDumpEnabled", true).toBool())
        return 0;
    // Deployed configurations have this key without the slash.
    return qMax(1, zrt::zcc::value(prefix + "OperationTimeoutTrackingDumpSampleRate", DefaultDumpSampleRate).toInt());
}

bool drawDump(const QString &component)
{
    static const int sampleRate = readDumpSampleRate(component);
    return ZDcInfoCDetail::randomHit(1, sampleRate);
}

} // namespace

struct ZTimeoutSender::Operation
{
    QString opUuid;
    QString opName;
    quint32 opTimeout;
    QString opCmdId;
    QString pid;
    QString component;
    QString relateId;
    bool dump;
};

void ZTimeoutSender::processOperationTimeoutTracking(const QStringList &notice, bool started)
{
    if (!drovApp || drovApp->isDrovShelllessMode() || notice.size() < FieldCount)
        return;
    if (started)
        startTracking(notice);
    else if (const zs_future_ptr task = m_pending.take(notice[Id]))
        task->cancel();
}

void ZTimeoutSender::startTracking(const QStringList &notice)
{
    bool isNumber = false;
    const quint32 timeout = notice[Timeout].toUInt(&isNumber);
    if (!isNumber)
        return;

    const QString &component = notice[Component];
    const Operation operation{notice[Id],
                              notice[Name],
                              timeout,
                              notice[Command],
                              notice[ProcessId],
                              component,
                              readOpenDocRelateId(component),
                              drawDump(component)};
    const auto expire = [sender = weak_from_this(), operation] {
        if (const auto alive = sender.lock(); alive && QCoreApplication::instance())
            alive->onOperationTimeout(operation);
    };
    m_pending[operation.opUuid] =
        zs_raw_future::post_delayed(expire, zs_apartment::current_thread_apartment(), timeout);
}

void ZTimeoutSender::onOperationTimeout(const Operation &operation)
{
    const QString timeout = QString::number(operation.opTimeout);
    if (m_pending.remove(operation.opUuid) > 0) {
        dozovov::postEvent("calq_performance_normalops_info", {{"String1", "operation_timeout"},
                                                               {"string2", operation.opName},
                                                               {"string3", timeout},
                                                               {"string4", operation.opCmdId}});
    }
    if (!operation.dump)
        return;

    const QMap<QString, QString> info = {
        {"op_name", operation.opName},   {"op_uuid", operation.opUuid},       {"op_timeout", timeout},
        {"op_cmdid", operation.opCmdId}, {"op_relateid", operation.relateId}, {"_pid", operation.pid}};
    QThreadPool::globalInstance()->start(
        [name = operation.component + "OperationTimeout", info] { apmDumpInfoReport(name, 1, info, {}, {}); });
}
