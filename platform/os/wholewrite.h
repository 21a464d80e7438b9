#pragma once

class QByteArray;
class QFile;

namespace os {

/// Writes all of \a data to a file opened unbuffered. A write that the disk cuts short, as when it fills up, is written
/// on until the system refuses it, which it then does with its reason in the file's error string; a single short write
/// carries none.
bool writeWhole(QFile &file, const QByteArray &data);

} // namespace os
