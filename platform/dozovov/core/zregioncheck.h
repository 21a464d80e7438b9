#pragma once

#include <QMetaObject>
#include <QObject>

#include <functional>

// The check of whether the user's region may use the suite's online services.
namespace zregioncheck {

struct RegionCheckResult
{
    // Whether the check produced an answer.
    bool answered = false;
    // Whether the user's region is restricted.
    bool restricted = false;
};

using RegionCheckCallback = std::function<void(const RegionCheckResult &result)>;

// The suite has no regional service to ask: the callback follows on the context's next turn, without an answer.
// Whether the check was started.
inline bool checkRegion(bool useCache, int timeoutMs, RegionCheckCallback callback, QObject *context)
{
    Q_UNUSED(useCache)
    Q_UNUSED(timeoutMs)
    if (!context || !callback)
        return false;
    QMetaObject::invokeMethod(
        context, [callback] { callback(RegionCheckResult()); }, Qt::QueuedConnection);
    return true;
}

} // namespace zregioncheck
