/*
 * Keeps the last intercepted operation in one static record, overwritten in place.
 */
#include "sandbox.h"

#include "os/systeminfo.h"

#include <QByteArray>

namespace zrt::sandbox {
namespace {

InterceptInfo latest;

} // namespace

const InterceptInfo &latestInterceptInfo()
{
    return latest;
}

void noteIntercept(const char *operation, const char *target)
{
    // Longer text is cut to 127 bytes, leaving room for the null.
    qstrncpy(latest.operation, operation, sizeof latest.operation);
    qstrncpy(latest.target, target, sizeof latest.target);
    latest.tick = os::tickCount();
}

} // namespace zrt::sandbox
