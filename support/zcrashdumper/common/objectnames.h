#pragma once

#include <QString>

namespace zcrashdumper {

/// How a user's name appears in the names below.
QString objectUserPart(const QString &userName);

// The same for all clients of one user.
/// The socket's path. A signal handler may call this once it has been called before.
const char *pipeName();
QString launchMutexName();
QString launchRecordsName();

QString crashInfoName(qint64 clientPid);

} // namespace zcrashdumper
