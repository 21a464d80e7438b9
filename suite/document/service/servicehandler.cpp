#include "servicehandler.h"

#include "cloud/cloudpages.h"
#include "cloud/cloudupload.h"
#include "diagnostics/trace/ztrace.h"
#include "diagnostics/trace/ztraceconfig.h"
#include "diagnostics/trace/ztracefiles.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/ipc/zipcprocessor.h"
#include "dozovov/theme/zskin.h"
#include "files/backgroundsave.h"
#include "idl/zdrovservices.h"
#include "model/autosaveswitch.h"
#include "model/documentcommands.h"
#include "model/workspace.h"
#include "ui/documentwindow.h"
#include "zrt/zbackupcenterhelper.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <deque>
#include <map>
#include <vector>

namespace {

// What this process has copied or selected is handed to a paste elsewhere by this process alone: while it is stopped,
// each paste on the screen waits for it, for some seconds of every format that it asks for.
bool holdsWhatIsPasted()
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    return clipboard->ownsClipboard() || clipboard->ownsSelection();
}

using Done = std::function<void()>;
template <typename T>
using Answer = std::function<void(const T &)>;
using Items = std::vector<ardo::zdrov::FileItem>;
using Text = std::string;
using Texts = std::vector<Text>;
using TextMap = std::map<Text, Text>;
using Source = DocumentCommands::Source;

constexpr int32_t Succeeded = 0;
constexpr int32_t Failed = -1;

// The answers to a request to close.
constexpr int32_t CloseRefused = -1;
constexpr int32_t CloseAnnounced = 0;
constexpr int32_t NothingToClose = 1;

QString text(const Text &utf8)
{
    return QString::fromStdString(utf8);
}

ZTraceSpanScope spanUnder(const Text &traceparent, const char *name)
{
    return {name, ZTraceKind::Step, traceparent.c_str()};
}

class ServiceHandler : public ardo::zdrov::zdrovservicesCobSvNull
{
public:
    ServiceHandler(const QString &appName, Workspace &workspace, DocumentCommands &commands, ZSkin &skin,
                   CloudUpload &cloud, CloudPages &pages)
        : m_appName(appName)
        , m_workspace(workspace)
        , m_commands(commands)
        , m_skin(skin)
        , m_cloud(cloud)
        , m_pages(pages)
    {
    }

    // The cloud

    void docCloudRefresh(Done done, int64_t id) override
    {
        m_cloud.resend(pathOf(id));
        done();
    }

    void docCloudReset(Done done, int64_t id) override
    {
        m_cloud.resend(pathOf(id));
        done();
    }

    void docCloudUploadRightNow(Done done, int64_t id) override
    {
        // Nothing of a file that the user may only view is stored in the cloud.
        if (const OpenDocument *opened = m_workspace.document(id); opened && !opened->document.isViewOnly())
            m_cloud.uploadRightNow(opened->document.path());
        done();
    }

    void docUploadToCloud(Done done, int64_t id) override
    {
        m_cloud.uploadLocal(pathOf(id));
        done();
    }

    // The shell's Share entries and Copy Link ask for the share page of the document.
    void docShareLink(Done done, int64_t id, const Text &entrance) override
    {
        const QString path = pathOf(id);
        done();
        if (!path.isEmpty())
            m_pages.showSharePage(path, text(entrance));
    }

    void ipcCall(Answer<TextMap> answer, const Text &, const TextMap &) override { answer({}); }

    // The process

    // The shell's first call. A process that the launcher started before the shell had decided on tracing learns of
    // the decision here.
    void transmitCommandline(Done done, const Text &) override
    {
        followShellTracing(m_appName);
        done();
    }

    void queryQuit(Done done) override
    {
        done();
        QCoreApplication::quit();
    }

    void querySuspend(Answer<bool> answer, bool suspend, int64_t) override
    {
        // A process that is stopped may end without running again, as with its shell: changes that another running
        // shell's backup of the document keeps from its place are listed apart meanwhile, as at the process's end.
        // Written away from the windows, which go on answering; the shell hears once they are.
        m_workspace.flushBackupsInBackground(RecoveryRecord::IfOthers::ListApart, [this, answer, suspend] {
            const bool holding = suspend && holdsWhatIsPasted();
            if (holding)
                ZxLoggerLite::writeInfo(
                    QStringLiteral("zdocument"),
                    QStringLiteral("stays awake in the background: it holds what was copied or selected"));
            answer(suspend && !m_commands.isPrompting() && !holding);
        });
    }

    void drovSkinSwtiched(Done done, const Text &name) override
    {
        m_skin.switchSkin(text(name), false);
        done();
    }

    void setUserThemeData(Done done, const Text &, const Text &className, const Text &prop, const Texts &value) override
    {
        QStringList terms;
        std::transform(value.begin(), value.end(), std::back_inserter(terms), text);
        m_skin.setThemeData(text(className), text(prop), terms);
        done();
    }

    void syncBackupSettings(Done done, const TextMap &info) override
    {
        if (const auto folder = info.find("BackupDir"); folder != info.end()) {
            const QString path = text(folder->second);
            m_workspace.backups().setFolder(QDir::isAbsolutePath(path) ? path : ZBackupCenterHelper::backupPath());
        }
        if (const auto enabled = info.find("BackupSwitch"); enabled != info.end())
            m_workspace.backups().setEnabled(enabled->second != "0");
        m_workspace.flushBackupsInBackground(RecoveryRecord::IfOthers::Refuse, done);
    }

    void notifyAutoSaveSwitchChanged(Done done, const TextMap &params) override
    {
        const auto state = params.find("state");
        AutoSaveSwitch::instance().setState(state == params.end() ? QString() : text(state->second));
        done();
    }

    // The dock panels' messages for a document. A text editor has no panel of its own to act on them, so it only
    // records which of its documents each one reached.
    void notifyDrovDockMessage(Done done, int64_t id, const Text &message) override
    {
        const OpenDocument *opened = m_workspace.document(id);
        const QString path = opened ? opened->document.path() : QString();
        ZxLoggerLite::writeInfo("zdocument",
                                QString("dock message for %1: %2").arg(path.isEmpty() ? "-" : path, text(message)));
        done();
    }

    // An app command of the shell's tab menu for the document in front. A text editor runs no apps, so it only
    // records the command's parameters, as one JSON object.
    void notifyAppcenterRunAppByCmdObj(Done done, const TextMap &params) override
    {
        QJsonObject fields;
        for (const auto &[key, value] : params)
            fields.insert(text(key), text(value));
        ZxLoggerLite::writeInfo(
            "zdocument", "app command: " + QString::fromUtf8(QJsonDocument(fields).toJson(QJsonDocument::Compact)));
        done();
    }

    // Windows

    void newMainwindow(Done done, int64_t pageId) override
    {
        m_workspace.addWindow(pageId);
        done();
    }

    void containerPageVisibleChanged(Done done, int64_t wid, bool visible) override
    {
        if (DocumentWindow *window = m_workspace.window(wid); window && visible)
            window->followHost();
        done();
    }

    void notifyMainWindowReattachment(Done done, int64_t wid) override
    {
        if (DocumentWindow *window = m_workspace.window(wid))
            window->followHost();
        done();
    }

    void queryMainWindowHasSubDialogShow(Answer<bool> answer, int64_t) override { answer(m_commands.isPrompting()); }

    void queryCloseMainwindow(Answer<int32_t> answer, int64_t wid, bool disconnectOnly, bool, int32_t,
                              const Text &traceparent) override
    {
        later([=] {
            const auto span = spanUnder(traceparent, "document.queryCloseMainwindow");
            answer(closeWindow(m_workspace.window(wid), disconnectOnly));
        });
    }

    // Documents

    void newDocument(Done done, int64_t wid, const Items &files, const TextMap &, const Text &traceparent) override
    {
        load(Source::New, wid, files, traceparent, "document.newDocument", [done](int32_t) { done(); });
    }

    void openFiles(Answer<int32_t> answer, int64_t wid, const Items &files, const Text &traceparent) override
    {
        load(Source::File, wid, files, traceparent, "document.openFiles", answer);
    }

    void recoverDocument(Answer<int32_t> answer, int64_t wid, const Items &files, const Text &traceparent) override
    {
        load(Source::Recovery, wid, files, traceparent, "document.recoverDocument", answer);
    }

    void queryCloseSubWindow(Answer<int32_t> answer, int64_t id, bool, bool saveChanged,
                             const Text &traceparent) override
    {
        later([=] {
            const auto span = spanUnder(traceparent, "document.queryCloseSubWindow");
            OpenDocument *opened = m_workspace.document(id);
            answer(!opened ? NothingToClose : m_commands.close(opened, saveChanged) ? CloseAnnounced : CloseRefused);
        });
    }

    void activeSubWindow(Answer<bool> answer, int64_t id) override
    {
        OpenDocument *opened = m_workspace.document(id);
        if (opened)
            m_workspace.activate(opened);
        answer(opened != nullptr);
    }

    void moveSubWindowTo(Answer<bool> answer, int64_t id, int64_t wid, bool) override
    {
        OpenDocument *opened = m_workspace.document(id);
        DocumentWindow *target = m_workspace.window(wid);
        const bool possible = opened && target && !m_commands.isPrompting();
        if (possible)
            m_workspace.move(opened, target);
        answer(possible);
    }

    void queryDocInfo(Answer<TextMap> answer, int64_t id) override
    {
        const OpenDocument *opened = m_workspace.document(id);
        if (!opened)
            return answer({});
        answer({{"isSaveEnable", opened->document.isReadOnly() ? "0" : "1"},
                {"isSaveAsEnable", "1"},
                {"isSaveVisible", "1"},
                {"isSaveAsVisible", "1"}});
    }

    // Saving, printing and exporting

    void docSave(Done done, int64_t id) override { run(done, id, Command::Save); }
    void docSaveAs(Done done, int64_t id) override { run(done, id, Command::SaveAs); }
    void docShowProperty(Done done, int64_t id) override { run(done, id, Command::ShowProperties); }

    void docSaveAs2(Done done, int64_t id, const Text &path) override
    {
        // A file without a suffix could not be opened again. The user has not agreed to replace any other file, though.
        const Text completed = path + '.' + m_workspace.component().suffix.toStdString();
        const QFileInfo chosen(text(path));
        const bool complete = !chosen.fileName().isEmpty() && chosen.suffix().isEmpty() && !chosen.exists()
                              && !QFileInfo::exists(text(completed));
        saveAs([done](bool) { done(); }, id, complete ? completed : path);
    }

    void saveAs(Answer<bool> answer, int64_t id, const Text &path) override
    {
        // It sees for itself what comes while a save is under way.
        QMetaObject::invokeMethod(
            &m_commands, [=] { m_commands.saveAs(id, text(path), answer); }, Qt::QueuedConnection);
    }

    void docBackup(Answer<int64_t> answer, int64_t id, const Text &path) override
    {
        const OpenDocument *opened = m_workspace.document(id);
        if (!opened)
            return answer(Failed);
        copyInBackground(opened->document, text(path), m_workspace.backups(),
                         [answer](const FileResult &written) { answer(written ? Succeeded : Failed); });
    }

    void export2pdf(Answer<bool> answer, int64_t id, const Text &path) override
    {
        later([=] {
            OpenDocument *opened = m_workspace.document(id);
            answer(opened && m_commands.exportToPdf(opened->document, text(path)));
        });
    }

    void printFiles(Done done, const Texts &files) override
    {
        m_commands.whenIdle([=] {
            for (const Text &file : files)
                m_commands.printFile(text(file));
            done();
        });
    }

    void handleExtendedFunc(Done done, const Texts &request, int64_t wid) override
    {
        enum { Function, Requester, Step, File, DocumentId, Length };
        if (request.size() != Length || request[Function] != "exportpdf" || request[Step] != "setDocId")
            return done();
        m_commands.whenIdle([=] {
            if (DocumentWindow *window = m_workspace.window(wid))
                m_commands.exportFile(text(request[File]), window, qint32(text(request[DocumentId]).toLongLong()));
            done();
        });
    }

private:
    QString pathOf(int64_t id)
    {
        const OpenDocument *opened = m_workspace.document(id);
        return opened ? opened->document.path() : QString();
    }

    /// For work that may ask the user: the channel must not wait inside a call for that, and a save that waits for
    /// the cloud service is not to be entered by it.
    void later(const Done &work) { m_commands.afterSave(work); }

    void run(const Done &done, int64_t id, Command command)
    {
        // Commands see for themselves what comes while a save is under way.
        QMetaObject::invokeMethod(
            &m_commands,
            [=] {
                m_commands.run(id, command);
                done();
            },
            Qt::QueuedConnection);
    }

    /// A request for documents of a window, from when it comes until the shell has heard of them.
    struct Load
    {
        Items files;
        Text traceparent;
        const char *spanName = nullptr;
        Answer<int32_t> answer;
        /// One for each file, once all of them are read.
        std::vector<std::shared_ptr<PreparedDocument>> prepared;
        bool ready = false;
    };

    // The documents are made, their files read and their views made as the request comes, beside the shell's own
    // work. The shell hears of them, and of those that failed, only once it has named the window's host, as the
    // request can overtake that message: each then goes to the tab that waits for it, in the window's size, and takes
    // the keyboard that the attach gave.
    //
    // The files are read while the event loop goes on, which serves the next requests meanwhile: a small file asked
    // for later is read before a large or slow one asked for first. The shell still hears of each window's documents
    // in the order that it asked for them, as it brings each one that arrives to the front.
    void load(Source source, int64_t wid, const Items &files, const Text &traceparent, const char *spanName,
              const Answer<int32_t> &answer)
    {
        if (!m_workspace.window(wid))
            return answer(Failed);
        const auto pending = std::make_shared<Load>();
        pending->files = files;
        pending->traceparent = traceparent;
        pending->spanName = spanName;
        pending->answer = answer;
        m_loads[wid].push_back(pending);
        {
            const auto span = spanUnder(traceparent, spanName);
            for (const auto &item : files) {
                // A file that the user may only view, such as an older version or the copy on this machine of a cloud
                // file that could not be fetched, opens read-only: nothing of it is saved or stored in the cloud.
                const auto permission = item.extraParam.find("permission");
                const bool viewOnly = permission != item.extraParam.end() && permission->second == "read";
                // A file that is only shown as it is saved leaves a backup of its unsaved changes where it is.
                const auto asSaved = item.extraParam.find("asSaved");
                const bool fromBackup = asSaved == item.extraParam.end() || asSaved->second != "true";
                pending->prepared.push_back(m_commands.prepare(source, text(item.file), viewOnly, fromBackup));
            }
        }
        pending->ready = true;
        placeReady(wid);
    }

    /// Hands the window the documents of its requests that are read, in the order of the requests, up to the first
    /// that is still being read. A window closed meanwhile takes the documents of its requests with it, each request
    /// answered as soon as its files are read.
    void placeReady(int64_t wid)
    {
        for (;;) {
            const auto queue = m_loads.find(wid);
            if (queue == m_loads.end())
                return;
            auto &loads = queue->second;
            DocumentWindow *window = m_workspace.window(wid);
            const auto next = window ? loads.begin()
                                     : std::find_if(loads.begin(), loads.end(),
                                                    [](const std::shared_ptr<Load> &load) { return load->ready; });
            if (next == loads.end() || !(*next)->ready)
                return;
            const std::shared_ptr<Load> load = *next;
            loads.erase(next);
            if (loads.empty())
                m_loads.erase(queue);
            if (!window) {
                load->answer(Failed);
                continue;
            }
            // Those that wait there for the window's host run in their order. A window closed unattached drops them,
            // and they are answered as it closes.
            m_unattached[wid].push_back(load);
            window->whenAttached([this, load, window, wid] {
                if (const auto waiting = m_unattached.find(wid); waiting != m_unattached.end()) {
                    auto &loads = waiting->second;
                    loads.erase(std::remove(loads.begin(), loads.end(), load), loads.end());
                    if (loads.empty())
                        m_unattached.erase(waiting);
                }
                const auto span = spanUnder(load->traceparent, load->spanName);
                int32_t result = Succeeded;
                for (std::size_t index = 0; index < load->files.size(); ++index) {
                    if (!m_commands.place(*load->prepared[index], window, load->files[index].id))
                        result = Failed;
                }
                load->answer(result);
            });
        }
    }

    int32_t closeWindow(DocumentWindow *window, bool disconnectOnly)
    {
        if (!window)
            return NothingToClose;
        if (!m_commands.closeWindow(window))
            return CloseRefused;
        const int64_t wid = window->wid();
        m_workspace.removeWindow(window);
        // The requests for it whose files are read are answered now, first those that waited for its host, which
        // came before the rest.
        if (const auto waiting = m_unattached.find(wid); waiting != m_unattached.end()) {
            const auto loads = std::move(waiting->second);
            m_unattached.erase(waiting);
            for (const auto &load : loads)
                load->answer(Failed);
        }
        placeReady(wid);
        // The shell keeps the process for the next page, and only a window that no page has asked for can go to any.
        if (disconnectOnly)
            m_workspace.addWindow(0);
        return CloseAnnounced;
    }

    const QString m_appName;
    Workspace &m_workspace;
    DocumentCommands &m_commands;
    ZSkin &m_skin;
    CloudUpload &m_cloud;
    CloudPages &m_pages;
    /// Each window's requests for documents whose documents it has not been handed yet, in the order that they came.
    std::map<int64_t, std::deque<std::shared_ptr<Load>>> m_loads;
    /// Those handed to a window that waits for its host, in their order.
    std::map<int64_t, std::vector<std::shared_ptr<Load>>> m_unattached;
};

} // namespace

std::shared_ptr<ZIPCProcessor> createServiceHandler(const QString &appName, Workspace &workspace,
                                                    DocumentCommands &commands, ZSkin &skin, CloudUpload &cloud,
                                                    CloudPages &pages)
{
    return ZIPCProcessor::create<ardo::zdrov::zdrovservicesAsyncProcessor>(
        std::make_shared<ServiceHandler>(appName, workspace, commands, skin, cloud, pages));
}

void followShellTracing(const QString &appName)
{
    static bool named = false;
    if (!named && isTraceSwitchedOnByFile()) {
        traceSetServiceName(qUtf8Printable(appName));
        named = true;
    }
}
