#pragma once

#include "dozovov/account/zcloudanswerlimit.h"

#include <QDateTime>
#include <QString>

#include <string>

// A call that shows the user something carries the time after which the user no longer waits for it: a service that
// takes it up later, having been held up, leaves it undone, as the user has been told that it did not come.
namespace cloudanswer {

/// The key of a call's extra parameters that carries its deadline.
constexpr char DeadlineKey[] = "answerBy";

/// The deadline of a call made now, in milliseconds since the epoch and in decimal.
inline std::string deadlineFromNow()
{
    return std::to_string(QDateTime::currentMSecsSinceEpoch() + LimitMs);
}

/// Whether a call that carries \a deadline comes too late to be acted on; one without a deadline never does.
inline bool isPastDeadline(const std::string &deadline)
{
    bool number = false;
    const qint64 until = QString::fromStdString(deadline).toLongLong(&number);
    return !deadline.empty() && (!number || QDateTime::currentMSecsSinceEpoch() > until);
}

} // namespace cloudanswer
