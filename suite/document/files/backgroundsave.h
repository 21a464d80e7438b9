#pragma once

#include "files/document.h"
#include "files/fileio.h"
#include "files/saveturn.h"

#include <functional>
#include <memory>

class AutoBackup;
class BackupStore;

/// What a save finds before it writes its file.
struct SaveLook
{
    /// The turn to write the file, which the save keeps until its file is in place; null where another process's save
    /// has kept it for longer than SaveTurn::WaitMs.
    std::unique_ptr<SaveTurn> turn;
    /// Whether another program has written the file, where the save looked.
    bool changed = false;
    /// Whether the process was told to end meanwhile: the save asks the user nothing more.
    bool quitting = false;
};

/// Reads the file at \a path and makes its text on a thread of their own while the event loop goes on, so that a large
/// file or a slow disk holds up no window, and then opens \a document with it, as Document::open() does.
FileResult openInBackground(Document &document, const QString &path);
/// The same for Document::useTemplate().
FileResult useTemplateInBackground(Document &document, const QString &path);

/// Runs \a call on the thread that writes the backups of \a store, after the backups on their way there, while the
/// event loop goes on, and returns once it is done: a large backup being written, or a slow disk, holds up no window.
void askInBackground(BackupStore &store, const std::function<void()> &call);

/// Takes the turn to write \a path and then, given \a look, makes that look at the document's own file, after
/// \a beforeLook: the turn is waited for while another process holds it, and a large file is read whole, on a thread of
/// their own while the event loop goes on. Returns once both are done, as the process's end waits for them too.
SaveLook takeTurnInBackground(const QString &path, Document::FileLook *look = nullptr,
                              const std::function<void()> &beforeLook = {});

/// Begins a save of \a document as \a path: takes the text as it stands, and where the file is the document's own, has
/// \a backup back that text up on the backups' thread first, after the backup being written there, so that a process
/// that goes once the file is in place leaves no backup of an older text than the file's. What is typed from then on
/// stays unsaved.
Document::Version beginSave(Document &document, const QString &path, AutoBackup &backup);
/// Writes \a version, as beginSave() took it, on the thread that writes the backups of \a store, after the backups
/// being written there, so that a large text holds up no window: it is put into bytes there and written while the
/// event loop goes on. Returns once the file is written or has failed, as the process's end waits for it too.
///
/// The file's turn, and the look at whether another program has written it, are the caller's, who keeps the document
/// meanwhile.
FileResult saveInBackground(Document &document, Document::Version version, BackupStore &store);
/// Both at once.
FileResult saveInBackground(Document &document, const QString &path, BackupStore &store, AutoBackup &backup);

/// Writes a copy of \a document as it stands to \a path in the same way, and tells \a done of the outcome from the
/// event loop once it is written. The document stays as it is, and so does its backup.
void copyInBackground(const Document &document, const QString &path, BackupStore &store,
                      std::function<void(const FileResult &)> done);
