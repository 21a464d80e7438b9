#pragma once

class QSaveFile;

namespace os {

/// What commitSaveFile() makes of the file's mode.
enum class SaveFileMode {
    /// The owner's alone: the user's own state.
    OwnerOnly,
    /// As the writer set it: what is written for the user or for the desktop to read, as an exported document or a
    /// desktop's entry, which take the mode that the user's umask gives.
    AsSet,
};

/// Puts what was written in place of the old file. QSaveFile::commit() alone takes a failed write of its buffer for
/// success, so that on a full disk it replaces the file with an empty or cut one.
/// What is written so is the user's own state, which names documents and places or holds secrets: the file is left to
/// its owner alone, also one that was open to others before, unless \a mode keeps the mode that the writer set.
/// Whatever writeTargetOf() refuses, a link that leads nowhere or a pipe in the file's place, stays as it is, and the
/// commit fails; a writer that wants to tell the user why asks writeTargetOf() first.
bool commitSaveFile(QSaveFile &file, SaveFileMode mode = SaveFileMode::OwnerOnly);

} // namespace os
