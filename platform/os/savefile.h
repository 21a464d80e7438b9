#pragma once

class QSaveFile;

namespace os {

/// Puts what was written in place of the old file. QSaveFile::commit() alone takes a failed write of its buffer for
/// success, so that on a full disk it replaces the file with an empty or cut one.
bool commitSaveFile(QSaveFile &file);

} // namespace os
