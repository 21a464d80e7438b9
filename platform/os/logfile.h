#pragma once

#include <QString>

class QFile;

namespace os {

/// Opens a log that a program of the suite keeps among its own files, for appending, and makes it the user's alone
/// when it is new. The log is the program's own, never the user's: a link in its place is not followed, so no line
/// lands in a file of the user's that it leads to, and a pipe, a folder, a device or a socket there is left as it is.
/// The opening never waits. False when it cannot be opened, and then \a refusal says why, in words.
bool openLogFile(QFile &file, const QString &path, QString *refusal = nullptr);

} // namespace os
