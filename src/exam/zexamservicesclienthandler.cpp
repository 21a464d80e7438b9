/*
 * Answers an exam host's calls by finding the open documents they name and passing the work to
 * tabs, windows or document processes. Paths arrive as wire strings, are decoded, and are matched
 * by path key in documentsAt(). Closing, saving, backing up and quitting go through defer() to the
 * event loop, while the queries, opening and the preview mode are handled within the call. Saving
 * and backing up send their answer later, from the document process's callbacks, through a wrapper
 * that lets one answer out.
 */
#include "zexamservicesclienthandler_p.h"

#include "app/zdrovapplication.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "dozovov/core/zxloggerlite.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/paths.h"
#include "pages/model/zdrovsubpages.h"
#include "resourcemanagement/host/wiretypes.h"
#include "resourcemanagement/host/zdrovprocesshost.h"
#include "resourcemanagement/host/zdrovservicescobclient.h"
#include "tabs/tab/zdrovtab.h"
#include "zardoexamclientprocess.h"

namespace {

using Documents = QList<QPointer<ZDrovArdoSubPage>>;
using ZReturnCob = ZExamServicesClientHandler::ZReturnCob;

// A backup has its own failure value because its success value is whatever number the document
// process returns, as onNotifyFileBackup() shows.
enum Answer : int64_t { BackupFailed = -1, Succeeded = 0, Failed = 1 };

constexpr char LogTag[] = "ArdoExamServices";

void log(const QString &message)
{
    ZxLoggerLite::writeInfo(LogTag, message);
}

Documents openDocuments()
{
    Documents documents;
    for (const ZDrovMainWindow *window : drovApp->mainWindows()) {
        for (const ZDrovPage *page : window->centralArea()->pages()) {
            if (!page->subPages())
                continue;
            for (ZDrovSubPage *subPage : page->subPages()->subPageList())
                documents << qobject_cast<ZDrovArdoSubPage *>(subPage);
        }
    }
    // The cast above gives null for a subpage of another kind, and those entries are dropped here.
    documents.removeAll(nullptr);
    return documents;
}

// Paths keep their case here as everywhere in the shell: a host that saves or backs up A.docx does not reach a tab
// of a.docx, which is another document.
Documents documentsAt(const QStringList &paths)
{
    QSet<QString> keys;
    for (const QString &path : paths)
        keys << os::pathKey(path);
    // Without this, an empty path in the request would match the tabs whose own key is empty, and
    // a close request could reach documents it never named.
    keys.remove({});

    Documents documents;
    for (ZDrovArdoSubPage *document : openDocuments()) {
        if (keys.contains(os::pathKey(document->getDocPath())))
            documents << document;
    }
    return documents;
}

ZExamServicesClientHandler::Texts pathsOf(const Documents &documents)
{
    QStringList paths;
    for (ZDrovArdoSubPage *document : documents)
        paths << document->getDocPath();
    return wire::encode(paths);
}

/// The first tab with that path whose process can be called.
ZDrovArdoSubPage *reachableDocument(const QString &path)
{
    for (ZDrovArdoSubPage *document : documentsAt({path})) {
        log(QString("savePagesDoc compare nativeFileName:%1 fileName:%2").arg(path, document->getDocPath()));
        if (ZDrovProcessHost::getGoodCobClient(document->pageType()))
            return document;
        log("docSave client channel not good");
    }
    return nullptr;
}

/// A call that cannot be made reports that both by its result and to its failure handler.
ZReturnCob answeringOnce(const ZReturnCob &answer)
{
    // The copies of the returned function share one pending answer. The first call takes it out
    // and sends it; later calls find null and do nothing. If activeSubWindow() returns false and
    // also runs its failure handler, the host still gets a single Failed.
    return [pending = std::make_shared<ZReturnCob>(answer)](int64_t value) {
        if (const ZReturnCob send = std::exchange(*pending, nullptr))
            send(value);
    };
}

void onNotifyCloseFiles(const QStringList &paths)
{
    for (const auto &document : documentsAt(paths)) {
        // tryClose() may destroy other documents of the list. Their QPointers then turn null,
        // which is why each is tested just before use.
        if (ZDrovTab *tab = document ? document->getTab() : nullptr) {
            log(QString("closeSubPages tryClose file: %1").arg(document->getDocPath()));
            tab->tryClose();
        }
    }
}

void onNotifySaveFile(const QString &path, const ZReturnCob &answer)
{
    log(QString("onNotifySaveFiles fileName:%1").arg(path));
    const auto fail = [answer] { answer(Failed); };
    ZDrovArdoSubPage *document = reachableDocument(path);
    if (!document) {
        fail();
        return;
    }

    log("docSave start");
    // The type and id are copied because the save runs from a later callback, when the document
    // may already be closed; the callbacks never touch the pointer.
    const int type = document->pageType();
    const qint64 id = document->getID();
    document->activate();
    const auto saved = [answer] {
        answer(Succeeded);
        log("docSave finish");
    };
    const auto save = [=] {
        log("activeSubWindow finish");
        if (!clientFor(type)->docSave(id, {nullptr, saved, fail, LogTag}))
            fail();
    };
    // The save is started from the activation's callback, so it cannot overtake the activation.
    // The bool that the callback receives is not looked at: the save is tried either way.
    if (!clientFor(type)->activeSubWindow(id, {nullptr, [save](bool) { save(); }, fail, LogTag}))
        fail();
}

void onNotifyFileBackup(const QString &path, const QString &backupPath, const ZReturnCob &answer)
{
    const auto fail = [answer] { answer(BackupFailed); };
    // An empty backup path is refused before any document is looked up.
    ZDrovArdoSubPage *document = backupPath.isEmpty() ? nullptr : reachableDocument(path);
    if (!document) {
        fail();
        return;
    }

    log(QString("docSave newFileName: %1").arg(backupPath));
    // The result is cut to 32 bits and widened again for the host, so 4294967295 arrives as -1,
    // the same value as BackupFailed.
    const auto done = [answer](qint64 result) { answer(qint32(result)); };
    if (!clientFor(document->pageType())->docBackup(document->getID(), backupPath, {nullptr, done, fail, LogTag}))
        fail();
}

} // namespace

ZExamServicesClientHandler::ZExamServicesClientHandler(ZArdoExamClientProcess *client)
    : m_client(client)
{
}

void ZExamServicesClientHandler::defer(const std::function<void()> &work)
{
    // The client is the context object: the work runs in its thread, and Qt drops what is still
    // queued if the client is destroyed first.
    QMetaObject::invokeMethod(m_client, work, Qt::QueuedConnection);
}

void ZExamServicesClientHandler::notifyApplicationQuit(Done done)
{
    log("notifyApplicationQuit");
    defer([client = m_client] { emit client->sigNotifyApplicationQuit(); });
    done();
}

void ZExamServicesClientHandler::notifyFileBackup(ZReturnCob answer, const std::string &fileName,
                                                  const std::string &backupFileName)
{
    log("notifyFileBackup");
    // The capture copies the strings and the answer, since the references end with this call.
    // Decoding waits until the work runs.
    defer([=] { onNotifyFileBackup(wire::decode(fileName), wire::decode(backupFileName), answeringOnce(answer)); });
}

void ZExamServicesClientHandler::notifyCloseFiles(Done done, const Texts &files)
{
    log("notifyCloseFiles");
    defer([paths = wire::decode(files)] { onNotifyCloseFiles(paths); });
    // The host is released before any tab has been asked to close, so this says that the request
    // was received, not that the files are closed.
    done();
}

void ZExamServicesClientHandler::notifySaveFile(ZReturnCob answer, const std::string &fileName)
{
    log("notifySaveFiles");
    defer([=] { onNotifySaveFile(wire::decode(fileName), answeringOnce(answer)); });
}

void ZExamServicesClientHandler::queryFilesIsOpen(TextsCob answer, const Texts &files)
{
    log("queryFilesIsOpen");
    // Returns the matching tabs' own paths, not those asked for: a file open in two tabs is listed
    // twice, and one that is not open is left out.
    answer(pathsOf(documentsAt(wire::decode(files))));
}

void ZExamServicesClientHandler::queryAllOpenFiles(TextsCob answer)
{
    log("queryAllOpenFiles");
    answer(pathsOf(openDocuments()));
}

void ZExamServicesClientHandler::notifyOpenFile(ZReturnCob answer, const std::string &filePath, bool visible)
{
    log("notifyOpenFile");
    ZDrovMainWindow *window = drovApp->currentDrovMainWindow();
    if (!window) {
        answer(Failed);
        return;
    }
    const auto strategy = drovApp->isDrovShelllessMode() ? ZDrovPage::ActivateEach : ZDrovPage::ActivateLast;
    window->notifyOpenFiles({wire::decode(filePath)}, strategy, nullptr, {{"visible", visible}}, true,
                            ZDrovStartup::OpenMode::None);
    // Reports that the path was handed to a window, whatever comes of opening it. Failed is kept
    // for the case without a current window.
    answer(Succeeded);
}

void ZExamServicesClientHandler::notifySetPreviewMode(Done, bool preview)
{
    log("notifySetPreviewMode");
    for (ZDrovMainWindow *window : drovApp->mainWindows())
        window->setPreviewMode(preview);
}
