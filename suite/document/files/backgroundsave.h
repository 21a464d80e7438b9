#pragma once

#include "files/fileio.h"

#include <functional>

class AutoBackup;
class BackupStore;
class Document;

/// Saves \a document as \a path on the thread that writes the backups of \a store, after the backups being written
/// there, so that a large text holds up no window: the text is taken as it stands, put into bytes there and written,
/// while the event loop goes on. What is typed meanwhile stays unsaved. Where the file is the document's own, \a backup
/// backs the text up first, so that a process that goes once the file is in place leaves no backup of an older text
/// than the file's. Returns once the file is written or has failed, as the process's end waits for it too.
///
/// The file's turn, and the look at whether another program has written it, are the caller's, who keeps the document
/// meanwhile.
FileResult saveInBackground(Document &document, const QString &path, BackupStore &store, AutoBackup &backup);

/// Writes a copy of \a document as it stands to \a path in the same way, and tells \a done of the outcome from the
/// event loop once it is written. The document stays as it is, and so does its backup.
void copyInBackground(const Document &document, const QString &path, BackupStore &store,
                      std::function<void(const FileResult &)> done);
