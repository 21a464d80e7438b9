#pragma once

#include <QStringList>

#include <memory>

/// Reports the operations of document processes that take longer than they announced.
class ZTimeoutSender : public std::enable_shared_from_this<ZTimeoutSender>
{
public:
    void processOperationTimeoutTracking(const QStringList &operation, bool started);
};
