/*
 * Owns the process's windows and documents and reports their changes to the shell. A document
 * enters through add(), which gives it an id, connects its signals and passes it to move(), which
 * puts its view in a window and announces it; remove() takes all this back and discards the
 * backup. Pointers handed out refer to objects that the two vectors hold, so they end with
 * remove() or removeWindow(). Notices about damaged files form one list that the views share.
 */
#include "workspace.h"

#include "service/shellconnection.h"
#include "ui/documentview.h"
#include "ui/documentwindow.h"

#include "dozovov/core/damagedfilenotice.h"
#include "dozovov/core/zxloggerlite.h"
#include "os/damagedfile.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>

namespace {

template <typename T, typename Predicate>
T *findIn(const std::vector<std::unique_ptr<T>> &items, Predicate matches)
{
    const auto found = std::find_if(items.begin(), items.end(), [&](const auto &item) { return matches(*item); });
    return found == items.end() ? nullptr : found->get();
}

template <typename T>
void eraseFrom(std::vector<std::unique_ptr<T>> &items, const T *item)
{
    // The item must be in the vector, as erasing end() is undefined. It is destroyed here, so the
    // caller's pointer dangles afterwards.
    items.erase(std::find_if(items.begin(), items.end(), [item](const auto &held) { return held.get() == item; }));
}

QString titleOf(const Document &document)
{
    return document.isModified() ? document.name() + " *" : document.name();
}

// In the words that the shell uses for the files that it sets aside.
QString fileNotice(const os::DamagedFile &file)
{
    // A file with both troubles is tested first, or one of its two reasons would be lost; keptAs
    // counts only when there is no trouble with writing.
    if (!file.unwritable.isEmpty() && !file.unreadable.isEmpty())
        return dozovov::unusableFileNotice(file.what, file.path, file.unreadable, file.unwritable);
    if (!file.unwritable.isEmpty())
        return dozovov::unwritableFileNotice(file.what, file.path, file.unwritable);
    if (file.keptAs.isEmpty())
        return dozovov::unreadableFileNotice(file.what, file.path, file.unreadable);
    return dozovov::setAsideFileNotice(file.what, file.keptAs);
}

} // namespace

Workspace::Workspace(const Component &component, ShellConnection &shell)
    : m_component(component)
    , m_shell(shell)
    , m_backups(component.appName, component.untitledName)
{
}

// Defined here, where DocumentWindow is a complete type: the header only declares it, and
// unique_ptr needs the whole type to delete it.
Workspace::~Workspace() = default;

void Workspace::flushBackups(RecoveryRecord::IfOthers ifOthers)
{
    for (const auto &opened : m_documents)
        opened->backup.flush(ifOthers);
}

void Workspace::flushBackupsInBackground(RecoveryRecord::IfOthers ifOthers, std::function<void()> done)
{
    for (const auto &opened : m_documents)
        opened->backup.flushInBackground(ifOthers);
    // After the documents' backups on that thread, and after what each of them takes in of its own, which is posted
    // before this.
    m_backups.later([done = std::move(done)]() mutable {
        // Queued to the application object, so that done runs on its thread and not on the one
        // that writes the backups.
        QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(done), Qt::QueuedConnection);
    });
}

void Workspace::addWindow(qint64 pageId)
{
    DocumentWindow *added = m_windows.emplace_back(std::make_unique<DocumentWindow>()).get();
    connect(added, &DocumentWindow::shortcutPressed, &m_shell, &ShellConnection::forwardShortcut);
    connect(added, &DocumentWindow::filesDropped, this,
            [this, added](const QStringList &files) { m_shell.sendDragFiles(files, added->wid()); });
    connect(added, &DocumentWindow::documentRequested, this, [this, added](qint64 id) {
        if (const OpenDocument *opened = document(id); opened && opened->window == added)
            added->setCurrentView(opened->view);
    });
    m_shell.mainWindowAdded(pageId, added->wid());
    // The shell knows the process by the time it names a host, and can answer it.
    added->whenAttached([this] { m_shell.notifyGetAutoSaveSwitch(); });
}

void Workspace::removeWindow(DocumentWindow *window)
{
    // documentsIn() returns a copy of the ids, so remove() may shrink m_documents meanwhile. The
    // documents go before the window, which remove() still needs to release their views.
    for (const qint64 id : documentsIn(window))
        remove(document(id));
    m_shell.mainWindowDestroyed(window->wid());
    eraseFrom(m_windows, window);
}

DocumentWindow *Workspace::window(qint64 wid) const
{
    return findIn(m_windows, [wid](const DocumentWindow &window) { return window.wid() == wid; });
}

DocumentWindow *Workspace::latestWindow() const
{
    return m_windows.empty() ? nullptr : m_windows.back().get();
}

// The shell finds the waiting tab by its document id in one half, and takes a low half of 0 for "no window yet".
qint64 Workspace::makeId(qint32 documentId, const QString &path)
{
    // The serial starts at 1, so that it does not give a low half of 0. With tab 7 and serial 3,
    // an .ofd file gets 3 << 32 | 7 = 12884901895 and any other document 7 << 32 | 3 =
    // 30064771075. The cast to quint32 keeps the sign of a negative documentId out of the other
    // half.
    const quint64 serial = ++m_lastSerial;
    const quint64 tab = quint32(documentId);
    const bool tabInLowHalf = tab != 0 && path.endsWith(".ofd", Qt::CaseInsensitive);
    return qint64(tabInLowHalf ? serial << 32 | tab : tab << 32 | serial);
}

PreparedDocument::~PreparedDocument()
{
    // The view refers to its document.
    if (opened)
        delete opened->view;
    if (endOpen)
        endOpen();
}

// The lambdas keep a reference to opened, which must therefore stay at one address: add() moves
// only the unique_ptr, not the document. The id is read when a command comes, since it is 0 until
// add() sets it.
void Workspace::makeView(OpenDocument &opened)
{
    opened.view = new DocumentView(opened.document);
    connect(opened.view, &DocumentView::commandRequested, this,
            [this, &opened](Command command) { emit commandRequested(opened.id, command); });
    connect(&opened.backup, &AutoBackup::problemChanged, opened.view,
            [&opened] { opened.view->setBackupProblem(opened.backup.problem()); });
    // Closing the notices in one view clears them in all. m_namedCopies and m_fileTroubles stay,
    // so a copy is not named again, while an unreadable file can be, with all that is known of it.
    connect(opened.view, &DocumentView::fileNoticesClosed, this, [this] {
        m_fileNotices.clear();
        showFileNotices();
    });
}

void Workspace::add(std::unique_ptr<OpenDocument> added, DocumentWindow *window, qint32 documentId)
{
    OpenDocument *opened = m_documents.emplace_back(std::move(added)).get();
    Document &document = opened->document;
    opened->id = makeId(documentId, document.path());
    if (!opened->view)
        makeView(*opened);
    connect(&document, &Document::stateChanged, this, [this, opened] {
        announceTitle(opened);
        emit documentStateChanged(opened->document.path(), opened->document.isModified());
    });
    // Notices can have come while the document waited for its window.
    opened->view->setFileNotices(m_fileNotices);

    move(opened, window);
    if (!document.path().isEmpty()) {
        m_shell.notifyUpdateLocalRecentFile(document.path());
        emit documentOpened(document.path());
    }
}

void Workspace::move(OpenDocument *opened, DocumentWindow *target)
{
    // A first placement has no window to leave. Where the target is the present window, the
    // release is skipped, but the shell is still told again.
    if (opened->window && opened->window != target)
        opened->window->releaseView(opened->view);
    opened->window = target;
    target->addView(opened->view);
    announce(opened);
}

void Workspace::announce(OpenDocument *opened)
{
    const Document &document = opened->document;
    opened->announcedTitle = titleOf(document);
    m_shell.subWindowAdded(opened->window->wid(), opened->id, opened->announcedTitle, document.path());
    if (document.path().isEmpty())
        m_shell.updateBackupRecoverId(opened->window->wid(), opened->id, document.recoveryId());
}

void Workspace::announceTitle(OpenDocument *opened)
{
    const QString title = titleOf(opened->document);
    // exchange() stores the new title and returns the old one: the first edit turns "a" into "a *"
    // and is sent, while further edits leave the title as it is and send nothing.
    if (std::exchange(opened->announcedTitle, title) != title)
        m_shell.subWindowTitleChanged(opened->window->wid(), opened->id, title);
}

void Workspace::remove(OpenDocument *opened)
{
    // The id is copied because eraseFrom() destroys the document. The view goes before that, as it
    // refers to the document, and leaves its window before it is deleted.
    const qint64 id = opened->id;
    opened->backup.discardInBackground();
    opened->window->releaseView(opened->view);
    delete opened->view;
    eraseFrom(m_documents, opened);
    m_shell.subWindowDestroyed(id);
}

void Workspace::activate(OpenDocument *opened)
{
    if (opened->window->currentView() != opened->view || !opened->window->isOnScreen())
        bringToFront(opened);
}

void Workspace::bringToFront(OpenDocument *opened)
{
    opened->window->setCurrentView(opened->view);
    m_shell.subWindowActivated(opened->window->wid(), opened->id);
}

OpenDocument *Workspace::document(qint64 id) const
{
    return findIn(m_documents, [id](const OpenDocument &opened) { return opened.id == id; });
}

OpenDocument *Workspace::documentOfFile(const QString &path) const
{
    // QFileInfo compares the files, not the text of the paths, so another spelling of a path can
    // find its document. A path with no file on disk finds nothing, even if an open document has
    // that path.
    const QFileInfo file(path);
    if (!file.exists())
        return nullptr;
    return findIn(m_documents,
                  [&file](const OpenDocument &opened) { return file == QFileInfo(opened.document.path()); });
}

std::vector<qint64> Workspace::documentsIn(const DocumentWindow *window) const
{
    std::vector<qint64> ids;
    for (const auto &opened : m_documents) {
        if (opened->window == window)
            ids.push_back(opened->id);
    }
    return ids;
}

void Workspace::tellOfDamagedFile(const os::DamagedFile &file)
{
    if (file.what.isEmpty())
        return;
    // A file that cannot be read is named each time it is found so, as it may be found so again after the user closed
    // the notice.
    if (!file.keptAs.isEmpty()) {
        if (m_namedCopies.contains(file.keptAs))
            return;
        m_namedCopies.insert(file.keptAs);
    }
    // What is known of a file that cannot be read or written joins what is known of it already, and its notice takes
    // the place of the one that named it before.
    os::DamagedFile known = file;
    // The notice to replace, built from the reasons as they were before this report. If a file was
    // first unreadable and is now unwritable, this holds the notice for the first alone, while
    // known carries both reasons. A reason missing from the new report does not erase the earlier
    // one.
    QString before;
    if (file.keptAs.isEmpty() && !file.path.isEmpty()) {
        std::pair<QString, QString> &trouble = m_fileTroubles[file.path];
        if (!trouble.first.isEmpty() || !trouble.second.isEmpty()) {
            os::DamagedFile earlier = file;
            earlier.unreadable = trouble.first;
            earlier.unwritable = trouble.second;
            before = fileNotice(earlier);
        }
        if (!file.unreadable.isEmpty())
            trouble.first = file.unreadable;
        if (!file.unwritable.isEmpty())
            trouble.second = file.unwritable;
        known.unreadable = trouble.first;
        known.unwritable = trouble.second;
    }
    const QString notice = fileNotice(known);
    if (m_fileNotices.contains(notice))
        return;
    // Whoever sets a file aside logs it; what cannot be read or written is logged here.
    if (file.keptAs.isEmpty())
        ZxLoggerLite::writeWarning(QStringLiteral("zdocument"), file.notice);
    // Once the user has closed the notices, the earlier one is no longer in the list, and the new
    // one is added at the end.
    if (const int at = m_fileNotices.indexOf(before); !before.isEmpty() && at >= 0)
        m_fileNotices[at] = notice;
    else
        m_fileNotices << notice;
    showFileNotices();
}

void Workspace::showFileNotices()
{
    for (const auto &opened : m_documents)
        opened->view->setFileNotices(m_fileNotices);
}
