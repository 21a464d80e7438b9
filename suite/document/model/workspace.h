#pragma once

#include "files/backupstore.h"
#include "model/component.h"
#include "model/opendocument.h"
#include "ui/command.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <functional>

#include <utility>
#include <vector>

namespace os {
struct DamagedFile;
}

class ShellConnection;

/// A document made or read for a tab of the shell, with its view, that the shell has not heard of yet. Dropped unshown,
/// as with a window that is closed before the shell attaches it, it leaves the file and its backups as they are.
struct PreparedDocument
{
    PreparedDocument() = default;
    PreparedDocument(PreparedDocument &&) = default;
    ~PreparedDocument();

    QString file;
    /// Null when there is no document; \a error then says why, or is empty when there was nothing to recover.
    std::unique_ptr<OpenDocument> opened;
    QString error;
    /// Tells the shell that the file's open has ended. The shell counts the file as opening until it hears of the
    /// document or of why there is none, or until the document is dropped unshown: run once, by either.
    std::function<void()> endOpen;
};

/// The process's windows and documents. Tells the shell of every change to them.
class Workspace : public QObject
{
    Q_OBJECT

public:
    Workspace(const Component &component, ShellConnection &shell);
    ~Workspace() override;

    const Component &component() const { return m_component; }
    BackupStore &backups() { return m_backups; }
    /// See BackupStore::write() for \a ifOthers.
    void flushBackups(RecoveryRecord::IfOthers ifOthers = RecoveryRecord::IfOthers::Refuse);
    /// The same, with the backups written on the store's thread while the windows go on; \a done is run from the event
    /// loop once they are.
    void flushBackupsInBackground(RecoveryRecord::IfOthers ifOthers, std::function<void()> done);

    /// The page id 0 offers the window to whichever page waits.
    void addWindow(qint64 pageId);
    /// Its documents go with it, and so do their backups.
    void removeWindow(DocumentWindow *window);
    DocumentWindow *window(qint64 wid) const;
    /// Null when there is no window.
    DocumentWindow *latestWindow() const;

    /// Makes the document's view, which add() shows: the shell does not hear of the document before that.
    void makeView(OpenDocument &opened);
    /// Shows the document in the window, for the tab with the shell's \a documentId.
    void add(std::unique_ptr<OpenDocument> opened, DocumentWindow *window, qint32 documentId);
    void move(OpenDocument *opened, DocumentWindow *target);
    /// Unsaved changes are given up.
    void remove(OpenDocument *opened);
    /// Makes the document the one that its window shows, and has the shell switch to its tab.
    void bringToFront(OpenDocument *opened);
    /// The same, unless it is on screen already.
    void activate(OpenDocument *opened);

    OpenDocument *document(qint64 id) const;
    OpenDocument *documentOfFile(const QString &path) const;
    std::vector<qint64> documentsIn(const DocumentWindow *window) const;

    /// Names a file that the process set aside as damaged, or cannot read, in every document's view until the user
    /// closes the notice; a copy once only.
    void tellOfDamagedFile(const os::DamagedFile &file);

signals:
    void commandRequested(qint64 id, Command command);
    /// A document's path, or whether it has unsaved changes, has changed.
    void documentStateChanged(const QString &path, bool modified);
    /// A document of a file has been opened.
    void documentOpened(const QString &path);

private:
    qint64 makeId(qint32 documentId, const QString &path);
    void announce(OpenDocument *opened);
    void announceTitle(OpenDocument *opened);
    void showFileNotices();

    const Component m_component;
    ShellConnection &m_shell;
    BackupStore m_backups;
    // Declared before the windows, whose views must go first.
    std::vector<std::unique_ptr<OpenDocument>> m_documents;
    std::vector<std::unique_ptr<DocumentWindow>> m_windows;
    quint32 m_lastSerial = 0;
    QStringList m_fileNotices;
    QSet<QString> m_namedCopies;
    /// Why each file that cannot be read or written cannot, by its path: one that can be neither is named once.
    QHash<QString, std::pair<QString, QString>> m_fileTroubles;
};
