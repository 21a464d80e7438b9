#pragma once

#include "zbase/zsrawfuture.h"

#include <QHash>
#include <QStringList>

#include <memory>

/// Reports the operations of document processes that take longer than they announced.
class ZTimeoutSender : public std::enable_shared_from_this<ZTimeoutSender>
{
public:
    /// \a notice holds the operation's id, its name, its time-out in milliseconds, its command, the process id and the
    /// component's name.
    void processOperationTimeoutTracking(const QStringList &notice, bool started);

private:
    struct Operation;

    void startTracking(const QStringList &notice);
    void onOperationTimeout(const Operation &operation);

    QHash<QString, zs_future_ptr> m_pending;
};
