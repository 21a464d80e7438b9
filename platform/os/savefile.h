#pragma once

class QSaveFile;

namespace os {

/// Puts what was written in place of the old file. QSaveFile::commit() alone takes a failed write of its buffer for
/// success, so that on a full disk it replaces the file with an empty or cut one.
/// What is written so is the user's own state, which names documents and places or holds secrets: the file is left to
/// its owner alone, also one that was open to others before.
/// Whatever writeTargetOf() refuses, a link that leads nowhere or a pipe in the file's place, stays as it is, and the
/// commit fails; a writer that wants to tell the user why asks writeTargetOf() first.
bool commitSaveFile(QSaveFile &file);

} // namespace os
