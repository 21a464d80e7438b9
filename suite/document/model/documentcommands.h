#pragma once

#include "model/documentfactory.h"
#include "ui/command.h"
#include "ui/prompts.h"

#include <functional>
#include <optional>
#include <vector>

class CloudUpload;
struct SaveLook;
class ShellConnection;
class Workspace;
struct PreparedDocument;

/// What the user can do with documents, with the questions and error messages that go with it. While one question is
/// up, nothing is done that would ask another or take a document away.
class DocumentCommands : public QObject
{
    Q_OBJECT

public:
    enum class Source { New, File, Recovery };

    DocumentCommands(Workspace &workspace, ShellConnection &shell, CloudUpload &cloud);

    /// Also while a save waits to hear whether it would go over a version that another machine stored, and while it
    /// writes.
    bool isPrompting() const { return m_prompts.isActive() || m_checking || m_writing; }
    /// Runs \a work from the event loop, as soon as no question is up.
    void whenIdle(const std::function<void()> &work);
    /// Runs \a work from the event loop once the save under way, if any, has ended: what comes while it waits for
    /// the cloud service, such as a close, comes after it rather than inside it.
    void afterSave(const std::function<void()> &work);

    /// Gives the shell's tab \a documentId its document. On failure the user is told why; false also where the window
    /// was closed while the file was read.
    bool load(Source source, const QString &file, DocumentWindow *window, qint32 documentId, bool viewOnly = false);
    /// The first half of load(): makes or reads the document and makes its view, of which the shell hears nothing yet.
    std::unique_ptr<PreparedDocument> prepare(Source source, const QString &file, bool viewOnly = false,
                                              bool fromBackup = true);
    /// The second half: shows the document in the window, or tells the user why there is none.
    bool place(PreparedDocument &prepared, DocumentWindow *window, qint32 documentId);
    void run(qint64 id, Command command);
    /// Saves the document \a id as \a path and answers whether it did. Its own file, however its path is written, is
    /// saved as a save is, with its questions. While the document's save is under way, a Save As onto its own file is
    /// that save, and is answered with its result; any other waits for the save, or for the question that is up.
    void saveAs(qint64 id, const QString &path, const std::function<void(bool)> &answer);
    /// False when the document stays open.
    bool close(OpenDocument *opened, bool askToSave);
    bool closeWindow(DocumentWindow *window);

    void printFile(const QString &path);
    /// Exports a file, and shows the result in the shell's tab \a documentId.
    void exportFile(const QString &path, DocumentWindow *window, qint32 documentId);
    /// Writes the document as the PDF file \a path, unless that file is open in a tab.
    FileResult exportToPdf(Document &document, const QString &path);
    /// Tells the user that the share page of the open document at \a path was not shown, and why.
    void reportShareFailure(const QString &path, const QString &reason);

    /// What happens before a save looks whether another program has written the file, on the thread that looks:
    /// nothing, unless something is to stand still or go right there.
    void setBeforeSaveCheck(std::function<void()> step)
    {
        m_beforeCheck = step ? std::move(step) : [] {};
    }

signals:
    /// The document has been written to \a path. For a copy of a cloud file, \a cloudBase is the version of that file
    /// that the saved changes began from, or the newer one that the user chose to replace; 0 where not known.
    void documentSaved(const QString &path, qint64 cloudBase);

private:
    /// Asks first when another program has written the file since, or another machine has stored a newer version of
    /// its cloud file, as the cloud service tells it now; of the latter, the user may also keep both.
    bool save(OpenDocument *opened);
    bool checkAndSave(OpenDocument *opened);
    /// Writes \a path, once its turn is taken.
    bool write(OpenDocument *opened, const QString &path, qint64 cloudBase);
    /// Writes \a version, which beginSave() took, while the save holds the turn of its file.
    bool writeVersion(OpenDocument *opened, Document::Version version, qint64 cloudBase);
    Document::Version beginSave(OpenDocument *opened, const QString &path);
    /// Takes the turn to write the file \a path and, given \a look, makes that look at the document's own file, away
    /// from the windows, as the file is written.
    SaveLook awaitTurn(const QString &path, Document::FileLook *look = nullptr);
    /// Tells the user, unless \a quietly, that another process's save of the file \a path keeps its turn.
    void reportBusyTurn(OpenDocument *opened, const QString &path, bool quietly);
    static bool isOwnFile(const Document &document, const QString &path);
    /// Also while a Save As that is not the document's save writes, and while pages are printed or exported.
    bool isSaving() const { return m_saving != 0 || m_writing; }
    void runAfterSave();
    /// Does \a work, which prints or exports pages while the event loop goes on, as a save writes.
    FileResult render(const std::function<FileResult()> &work);
    /// For a save of the document whose save is under way: whether the text has changed since what that save writes,
    /// and so is to be saved once more.
    bool isNewerThanSave(qint64 id) const;
    bool settleChanges(OpenDocument *opened);
    /// Saves the document as a file that the user chooses, proposed with \a suffix beside its own file or, unless
    /// \a besideFile, in the user's documents.
    bool saveElsewhere(OpenDocument *opened, const QString &title, const QString &suffix, bool besideFile);
    void print(Document &document, DocumentWindow *window);
    /// The PDF file's path; empty when none was written.
    QString exportPdf(Document &document, DocumentWindow *window);
    /// The open document of a file, or else \a spare with the file loaded into it; null when it cannot be read.
    Document *documentOfFile(const QString &path, Document &spare);
    void reportOpenFailure(const DocumentWindow *window, const QString &path, const QString &reason);

    Workspace &m_workspace;
    ShellConnection &m_shell;
    CloudUpload &m_cloud;
    /// The document whose save is under way, 0 when none; and whether that save waits for the cloud service.
    qint64 m_saving = 0;
    bool m_checking = false;
    /// Whether a save waits for the turn of its file or looks at the file, a file is being written, or pages printed.
    bool m_writing = false;
    std::vector<std::function<void()>> m_afterSave;
    /// The answers of what is the save under way.
    std::vector<std::function<void(bool)>> m_sameSave;
    /// While the save under way writes, and until it ends: how many changes of the text it holds. A save asked for
    /// once the text has changed since is one more save, which follows it, with the answers of what is that one.
    std::optional<quint64> m_savingEdits;
    bool m_saveAgain = false;
    std::vector<std::function<void(bool)>> m_nextSave;
    DocumentFactory m_factory;
    Prompts m_prompts;
    std::function<void()> m_beforeCheck = [] {};
};
