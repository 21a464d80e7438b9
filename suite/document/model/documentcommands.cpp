#include "documentcommands.h"

#include "cloud/cloudupload.h"
#include "dozovov/core/zfilefilter.h"
#include "files/backgroundsave.h"
#include "files/saveturn.h"
#include "model/workspace.h"
#include "os/busypointer.h"
#include "pages/monitor/heartbeatsteps.h"
#include "service/shellconnection.h"
#include "ui/documentwindow.h"
#include "ui/printing.h"

#include <QDir>
#include <QPrinter>
#include <QStandardPaths>

#include <optional>

namespace {

using Beat = ShellConnection::Beat;

// Beside the document's file, unless \a besideFile is false or it has none.
QString proposedPath(const Document &document, const QString &suffix, bool besideFile = true)
{
    const QFileInfo file(document.path());
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString folder = besideFile && file.isAbsolute() ? file.path()
                           : QDir(documents).exists()      ? documents
                                                           : QDir::homePath();
    return folder + '/' + QFileInfo(document.name()).completeBaseName() + '.' + suffix;
}

} // namespace

DocumentCommands::DocumentCommands(Workspace &workspace, ShellConnection &shell, CloudUpload &cloud)
    : m_workspace(workspace)
    , m_shell(shell)
    , m_cloud(cloud)
    , m_factory(workspace.component(), workspace.backups())
{
    connect(&m_prompts, &Prompts::modalChanged, &shell, &ShellConnection::setModal);
    connect(&workspace, &Workspace::commandRequested, this, &DocumentCommands::run, Qt::QueuedConnection);
}

void DocumentCommands::whenIdle(const std::function<void()> &work)
{
    constexpr int RetryMs = 100;
    QTimer::singleShot(isPrompting() ? RetryMs : 0, this, [this, work] { isPrompting() ? whenIdle(work) : work(); });
}

bool DocumentCommands::load(Source source, const QString &file, DocumentWindow *window, qint32 documentId,
                            bool viewOnly)
{
    const qint64 wid = window->wid();
    const std::unique_ptr<PreparedDocument> prepared = prepare(source, file, viewOnly);
    // The file is read while the event loop goes on, which may have closed the window meanwhile: the document goes
    // with it.
    window = m_workspace.window(wid);
    return window && place(*prepared, window, documentId);
}

std::unique_ptr<PreparedDocument> DocumentCommands::prepare(Source source, const QString &file, bool viewOnly,
                                                            bool fromBackup)
{
    m_shell.heartbeat(HeartbeatStep::BeginOpenFiles, Beat::Running, file);
    DocumentFactory::Result result = source == Source::New    ? m_factory.create(file)
                                     : source == Source::File ? m_factory.open(file, viewOnly, fromBackup)
                                                              : m_factory.recover(file, viewOnly);

    auto prepared = std::make_unique<PreparedDocument>();
    prepared->file = file;
    // The connection outlives the documents, which a window closed unattached takes with it.
    prepared->endOpen = [&shell = m_shell, file] { shell.heartbeat(HeartbeatStep::EndOpenFiles, Beat::Running, file); };
    prepared->opened = std::move(result.opened);
    prepared->error = result.error;
    if (prepared->opened)
        m_workspace.makeView(*prepared->opened);
    return prepared;
}

bool DocumentCommands::place(PreparedDocument &prepared, DocumentWindow *window, qint32 documentId)
{
    if (const auto endOpen = std::exchange(prepared.endOpen, {}))
        endOpen();
    if (prepared.opened) {
        m_workspace.add(std::move(prepared.opened), window, documentId);
        return true;
    }
    if (prepared.error.isEmpty())
        m_shell.notFoundDocWhenRecover(window->wid(), documentId);
    else
        reportOpenFailure(window, prepared.file, prepared.error);
    return false;
}

void DocumentCommands::reportOpenFailure(const DocumentWindow *window, const QString &path, const QString &reason)
{
    m_shell.drovMessageBox(window ? window->wid() : 0,
                           tr("“%1” could not be opened.\n%2").arg(QFileInfo(path).fileName(), reason));
}

void DocumentCommands::reportShareFailure(const QString &path, const QString &reason)
{
    whenIdle([this, path, reason] {
        const OpenDocument *opened = m_workspace.documentOfFile(path);
        if (!opened)
            return;
        m_prompts.showError(opened->window, tr("“%1” cannot be shared now").arg(QFileInfo(path).fileName()), reason);
    });
}

void DocumentCommands::afterSave(const std::function<void()> &work)
{
    if (!isSaving())
        QMetaObject::invokeMethod(this, work, Qt::QueuedConnection);
    else
        m_afterSave.push_back(work);
}

void DocumentCommands::run(qint64 id, Command command)
{
    OpenDocument *opened = m_workspace.document(id);
    if (!opened)
        return;
    // A save that comes while the same document's save is under way is that save, unless the text has changed since
    // what that one writes: the one more save that follows it is this one. Anything else follows it.
    if (isSaving()) {
        if (id != m_saving || command != Command::Save)
            afterSave([this, id, command] { run(id, command); });
        else if (isNewerThanSave(id))
            m_saveAgain = true;
        return;
    }
    if (isPrompting())
        return;
    Document &document = opened->document;
    if (command == Command::Save && document.path().isEmpty())
        command = Command::SaveAs;

    switch (command) {
    case Command::Save:
        if (!document.isReadOnly())
            save(opened);
        break;
    case Command::SaveAs:
        m_shell.showSaveAsDialog(opened->window->wid(), id);
        break;
    case Command::Print:
        print(document, opened->window);
        break;
    case Command::ExportPdf:
        exportPdf(document, opened->window);
        break;
    case Command::ShowProperties:
        m_prompts.showProperties(opened->window, document);
        break;
    }
}

bool DocumentCommands::save(OpenDocument *opened)
{
    if (isPrompting() || isSaving())
        return false;
    const qint64 id = opened->id;
    bool saved = false;
    for (bool again = true; again;) {
        m_saving = id;
        saved = checkAndSave(opened);
        m_saving = 0;
        m_savingEdits.reset();
        for (const std::function<void(bool)> &answer : std::exchange(m_sameSave, {}))
            answer(saved);
        // What the user saw as they asked for the save, typed while the file was being written, is saved too; that
        // save's questions and messages are those of any save. Once this one has failed or been given up the user
        // has been told, and the text stays unsaved.
        opened = m_workspace.document(id);
        again = std::exchange(m_saveAgain, false) && saved && opened;
        m_sameSave = std::exchange(m_nextSave, {});
        if (!again) {
            for (const std::function<void(bool)> &answer : std::exchange(m_sameSave, {}))
                answer(false);
        }
    }
    runAfterSave();
    return saved;
}

bool DocumentCommands::isNewerThanSave(qint64 id) const
{
    const OpenDocument *opened = m_workspace.document(id);
    return id == m_saving && opened && m_savingEdits && opened->document.editCount() != *m_savingEdits;
}

void DocumentCommands::runAfterSave()
{
    for (const std::function<void()> &work : std::exchange(m_afterSave, {}))
        QMetaObject::invokeMethod(this, work, Qt::QueuedConnection);
}

bool DocumentCommands::checkAndSave(OpenDocument *opened)
{
    // What this process heard of the cloud file at the open and after its own uploads misses a version that another
    // machine stored since.
    const qint64 id = opened->id;
    m_checking = true;
    const CloudUpload::VersionCheck check = m_cloud.learnVersions(opened->document.path());
    m_checking = false;
    opened = m_workspace.document(id);
    if (!opened)
        return false;
    // Quitting, the process asks nothing more: what would need a question stays unsaved, and its end backs it up.
    const bool quitting = check == CloudUpload::VersionCheck::Interrupted;

    const Document &document = opened->document;
    if (document.isCloudAhead()) {
        if (quitting)
            return false;
        switch (m_prompts.askAboutNewerVersion(opened->window, document.name())) {
        case Prompts::NewerVersionChoice::Replace:
            return write(opened, document.path(), document.cloudLatest());
        case Prompts::NewerVersionChoice::SaveCopy: {
            // Into the user's documents: the folder of a cloud file's copy is the cloud service's.
            const QString suffix = QFileInfo(document.name()).suffix();
            return saveElsewhere(opened, tr("Save a Copy"), suffix.isEmpty() ? m_workspace.component().suffix : suffix,
                                 false);
        }
        case Prompts::NewerVersionChoice::Cancel:
            return false;
        }
    }
    // The turn to write the file is taken before the look at it and kept until this version is in place: another
    // shell's save of the document waits for it, and then finds this version there. It is not kept while the user is
    // asked, and what another process writes meanwhile is asked about again.
    const QString path = document.path();
    std::optional<FileStamp> agreed;
    for (;;) {
        Document::Version version = beginSave(opened, path);
        Document::FileLook look = opened->document.fileLook();
        const SaveLook found = awaitTurn(path, &look);
        opened = m_workspace.document(id);
        if (!opened)
            return false;
        if (!found.turn) {
            reportBusyTurn(opened, path, quitting || found.quitting);
            return false;
        }
        opened->document.takeLook(look);
        if (!found.changed || (agreed && look.seen() == *agreed))
            return writeVersion(opened, std::move(version), opened->document.base().cloudVersion);
        found.turn->release();
        // Nothing is being saved while the user is asked.
        m_savingEdits.reset();
        if (quitting || found.quitting || !m_prompts.confirmOverwrite(opened->window, opened->document.name()))
            return false;
        agreed = look.seen();
    }
}

Document::Version DocumentCommands::beginSave(OpenDocument *opened, const QString &path)
{
    // What is typed from here on, as while the file's turn is waited for, stays unsaved; a save asked for once it has
    // been is one more save.
    if (m_saving == opened->id)
        m_savingEdits = opened->document.editCount();
    return ::beginSave(opened->document, path, opened->backup);
}

SaveLook DocumentCommands::awaitTurn(const QString &path, Document::FileLook *look)
{
    // As while the file is written: the windows paint and take the keys, the pointer over them says that the save is
    // under way, and what would take the document away or save it again comes once it is over.
    const os::BusyPointer busy;
    m_writing = true;
    SaveLook found = takeTurnInBackground(path, look, look ? m_beforeCheck : std::function<void()>());
    m_writing = false;
    if (!found.turn && m_saving == 0)
        runAfterSave();
    return found;
}

void DocumentCommands::reportBusyTurn(OpenDocument *opened, const QString &path, bool quietly)
{
    if (!quietly)
        m_prompts.showError(opened->window, tr("“%1” could not be saved").arg(QFileInfo(path).fileName()),
                            tr("Another window is saving this file. Try again in a moment."));
}

void DocumentCommands::saveAs(qint64 id, const QString &path, const std::function<void(bool)> &answer)
{
    OpenDocument *opened = m_workspace.document(id);
    if (!opened || path.isEmpty())
        return answer(false);
    const bool ownFile = isOwnFile(opened->document, path) && !opened->document.isReadOnly();
    // Onto its own file while the document's save is under way, it is that save; anything else follows the save, or
    // the question that is up.
    if (isSaving()) {
        if (ownFile && isNewerThanSave(id)) {
            m_saveAgain = true;
            m_nextSave.push_back(answer);
        } else if (ownFile && id == m_saving)
            m_sameSave.push_back(answer);
        else
            afterSave([this, id, path, answer] { saveAs(id, path, answer); });
        return;
    }
    if (isPrompting())
        return whenIdle([this, id, path, answer] { saveAs(id, path, answer); });
    answer(ownFile ? save(opened) : write(opened, path, 0));
}

bool DocumentCommands::isOwnFile(const Document &document, const QString &path)
{
    // However it is written: a link to it or another spelling of its path is the same file.
    const QFileInfo own(document.path());
    const QFileInfo chosen(path);
    return !document.path().isEmpty()
           && (own.exists() ? own == chosen
                            : QDir::cleanPath(own.absoluteFilePath()) == QDir::cleanPath(chosen.absoluteFilePath()));
}

bool DocumentCommands::write(OpenDocument *opened, const QString &path, qint64 cloudBase)
{
    const OpenDocument *holder = path == opened->document.path() ? opened : m_workspace.documentOfFile(path);
    if (holder && holder != opened) {
        m_prompts.showError(opened->window, tr("“%1” could not be saved").arg(QFileInfo(path).fileName()),
                            tr("That file is open in another tab"));
        return false;
    }
    const qint64 id = opened->id;
    Document::Version version = beginSave(opened, path);
    const SaveLook found = awaitTurn(path);
    opened = m_workspace.document(id);
    if (!opened)
        return false;
    if (!found.turn) {
        reportBusyTurn(opened, path, found.quitting);
        return false;
    }
    return writeVersion(opened, std::move(version), cloudBase);
}

bool DocumentCommands::writeVersion(OpenDocument *opened, Document::Version version, qint64 cloudBase)
{
    const QString oldPath = opened->document.path();
    const QString path = version.path();
    // What is saved has been backed up first: a process that goes once the file is in place, before the backup has
    // gone, leaves a backup that holds nothing that the file lacks, and not an older text than the file's. Both are
    // written on the backups' thread while the windows go on; nothing that would take the document away or save it
    // again comes meanwhile.
    FileResult saved;
    {
        // While the file is written the pointer over the documents' windows says that the save is under way, though
        // they paint and take the keys. Questions and errors come once it is over, with their own pointer.
        const os::BusyPointer busy;
        m_shell.heartbeat(HeartbeatStep::BeforeSave, Beat::Running, path);
        m_writing = true;
        saved = saveInBackground(opened->document, std::move(version), m_workspace.backups());
        m_writing = false;
        m_shell.heartbeat(HeartbeatStep::AfterSave, Beat::Running, path);
    }
    if (m_saving == 0)
        runAfterSave();
    if (!saved) {
        m_prompts.showError(opened->window, tr("“%1” could not be saved").arg(QFileInfo(path).fileName()), saved.error);
        return false;
    }

    opened->nameClaim.reset();
    // The shell, which wakes the upload of some documents itself, names what the save began from as the process does.
    m_shell.subWindowDocAfterSave(opened->window->wid(), opened->id, path, cloudBase);
    if (path != oldPath)
        m_shell.notifyUpdateLocalRecentFile(path);
    // A file that the user may only view, written over with itself, is no new version of its cloud file.
    if (!opened->document.isViewOnly() || path != oldPath)
        emit documentSaved(path, cloudBase);
    return true;
}

bool DocumentCommands::settleChanges(OpenDocument *opened)
{
    const Document &document = opened->document;
    // Even when it is on screen: its window may have fallen back on it while the shell still marks a closed tab.
    m_workspace.bringToFront(opened);
    const Prompts::SaveChoice choice = m_prompts.askToSave(opened->window, document.name());
    if (choice != Prompts::SaveChoice::Save)
        return choice == Prompts::SaveChoice::Discard;
    if (!document.path().isEmpty())
        return save(opened);

    return saveElsewhere(opened, tr("Save As"), m_workspace.component().suffix, true);
}

bool DocumentCommands::saveElsewhere(OpenDocument *opened, const QString &title, const QString &suffix, bool besideFile)
{
    // The shell's dialog says nothing when it is cancelled, so a close cannot wait for it; this one offers what the
    // shell's offers.
    const ZFileFilter &filter = *ZFileFilter::instance();
    const QString path =
        m_prompts.askForPath(opened->window, title, proposedPath(opened->document, suffix, besideFile),
                             ZFileFilter::nameFilters(filter.getSaveAsFilter(filter.getFileFilterType(suffix))));
    return !path.isEmpty() && write(opened, path, 0);
}

bool DocumentCommands::close(OpenDocument *opened, bool askToSave)
{
    if (isPrompting())
        return false;
    if (askToSave && opened->document.isModified()) {
        const char *step = m_workspace.component().queryCloseStep;
        m_shell.heartbeat(step, Beat::Paused);
        // The text takes no edits from the question on, through the save that the answer may begin, whose file is
        // written while the window takes the keys; it takes them again if the document stays. Should the text change
        // all the same, the document stays open rather than lose that change.
        Document &document = opened->document;
        document.holdEdits(true);
        const quint64 edits = document.editCount();
        const bool settled = settleChanges(opened) && document.editCount() == edits;
        document.holdEdits(false);
        m_shell.heartbeat(step, Beat::Running);
        if (!settled) {
            m_shell.heartbeat(HeartbeatStep::CloseCancelled, Beat::Stopped);
            return false;
        }
    }
    m_workspace.remove(opened);
    return true;
}

bool DocumentCommands::closeWindow(DocumentWindow *window)
{
    if (isPrompting())
        return false;
    m_shell.heartbeat(HeartbeatStep::QueryCloseMainWindow, Beat::Paused);
    // Asked anew each time: a document can be opened while a question is up.
    for (auto ids = m_workspace.documentsIn(window); !ids.empty(); ids = m_workspace.documentsIn(window)) {
        if (!close(m_workspace.document(ids.front()), true))
            return false;
    }
    m_shell.heartbeat(HeartbeatStep::LaunchCloseMainWindow, Beat::Running);
    return true;
}

Document *DocumentCommands::documentOfFile(const QString &path, Document &spare)
{
    if (OpenDocument *opened = m_workspace.documentOfFile(path))
        return &opened->document;
    // As while pages are made: a large file is read away from the windows, and what comes meanwhile follows.
    const FileResult loaded = render([&] { return openInBackground(spare, path); });
    if (!loaded)
        reportOpenFailure(m_workspace.latestWindow(), path, loaded.error);
    return loaded ? &spare : nullptr;
}

void DocumentCommands::print(Document &document, DocumentWindow *window)
{
    const QString failure = tr("“%1” could not be printed").arg(document.name());
    if (const FileResult printable = checkPrintable(document); !printable) {
        m_prompts.showError(window, failure, printable.error);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    if (!m_prompts.choosePrinter(window, printer))
        return;
    if (const FileResult printed = render([&] { return printDocument(document, printer); }); !printed)
        m_prompts.showError(window, failure, printed.error);
}

void DocumentCommands::printFile(const QString &path)
{
    Document spare;
    if (Document *document = documentOfFile(path, spare))
        print(*document, m_workspace.latestWindow());
}

QString DocumentCommands::exportPdf(Document &document, DocumentWindow *window)
{
    const QString path = m_prompts.askForPath(window, tr("Export to PDF"), proposedPath(document, "pdf"),
                                              {tr("PDF Files (*.pdf)"), tr("All Files (*)")});
    if (path.isEmpty())
        return {};
    const FileResult exported = exportToPdf(document, path);
    if (!exported)
        m_prompts.showError(window, tr("“%1” could not be exported").arg(document.name()), exported.error);
    return exported ? path : QString();
}

FileResult DocumentCommands::exportToPdf(Document &document, const QString &path)
{
    if (m_workspace.documentOfFile(path))
        return {tr("That file is open in a tab")};
    return render([&] { return exportDocumentToPdf(document, path); });
}

FileResult DocumentCommands::render(const std::function<FileResult()> &work)
{
    // As while a save writes: the windows paint and take the keys, the pointer over them says that the pages are being
    // made, and what would take the document away or ask the user comes once they are out.
    FileResult result;
    {
        const os::BusyPointer busy;
        m_writing = true;
        result = work();
        m_writing = false;
    }
    if (m_saving == 0)
        runAfterSave();
    return result;
}

void DocumentCommands::exportFile(const QString &path, DocumentWindow *window, qint32 documentId)
{
    Document spare;
    Document *document = documentOfFile(path, spare);
    const QString pdf = document ? exportPdf(*document, window) : QString();
    if (pdf.isEmpty() || !load(Source::File, pdf, window, documentId))
        m_shell.cancelOpenFile(documentId);
}
