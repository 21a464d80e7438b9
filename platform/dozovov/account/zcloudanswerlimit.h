#pragma once

#include <QString>

// How long a call that the user waits on waits for the cloud service's answer. The service runs on this machine and
// answers at once when it is well; the limit leaves room for a start of the service on a busy machine. A service that
// is stopped or hung meets the limit, and what waited on it says so in the words below.
namespace cloudanswer {

constexpr int LimitMs = 30000;

// "The cloud service did not answer within 30 seconds".
QString noAnswerText();

} // namespace cloudanswer
