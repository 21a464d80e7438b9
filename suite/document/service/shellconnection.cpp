/*
 * Passes calls on a ShellConnection to the shell as remote calls over one IPC channel, and gives
 * that channel the processor that serves the shell's own calls. open() has to succeed first: it
 * retries until the server takes the connection, then introduces the application. After that the
 * methods convert their Qt strings to std::string and hand them to one client with a callback that
 * drops the reply, so a caller learns nothing of how the call fared. A broken channel comes back
 * as the lost() signal, and close() says goodbye before it disconnects.
 */
#include "shellconnection.h"

#include "diagnostics/trace/ztrace.h"
#include "dozovov/ipc/zipcclientchannel.h"
#include "idl/zdrovservices.h"
#include "os/process.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QThread>

using Client = ardo::zdrov::zdrovservicesCobClient;

namespace {

// Turns the channel's disconnect callback into the connection's lost() signal; connecting and
// socket errors pass without a signal.
class LossNotifier : public ZChannelNotifyHandler
{
public:
    explicit LossNotifier(ShellConnection *connection)
        : m_connection(connection)
    {
    }

    void onConnected() override {}
    void onDisconnected() override { emit m_connection->lost(); }
    void onError(LocalSocketError) override {}

private:
    // Not owned. The connection itself holds the channel that is given this notifier.
    ShellConnection *const m_connection;
};

// Taken anew for each call, so that the shell gets the trace context in force at that moment.
std::string traceparent()
{
    return traceExportContext().toStdString();
}

void ignoreReply(Client *) {}

} // namespace

struct ShellConnection::Private
{
    // Members are initialised in the order of their declaration, so channel has to stay declared
    // before client, which is built from it.
    Private(ShellConnection *q, const QString &name)
        : appName(name.toStdString())
        , channel(std::make_shared<ZIPCClientChannel>(std::make_shared<LossNotifier>(q)))
        , client(channel)
    {
    }

    const std::string appName;
    const std::shared_ptr<ZIPCClientChannel> channel;
    ZIPCClient<Client> client;
    // Set by the first request and never cleared, so one object asks at most once, even if open()
    // is called again.
    bool askedForAutoSave = false;
    /// Once the process has said goodbye, the shell hears nothing more of it.
    bool closed = false;
};

ShellConnection::ShellConnection(const QString &appName)
    : d(std::make_unique<Private>(this, appName))
{
}

// Defined here because Private is complete only in this file, and unique_ptr needs the whole type
// to delete it.
ShellConnection::~ShellConnection() = default;

// Blocks the calling thread between attempts. The deadline and the shell's end are looked at only
// after a failed attempt, so at least one attempt is made and a late success still counts.
bool ShellConnection::open(const QString &serverName, std::shared_ptr<ZIPCProcessor> service, qint64 shellPid)
{
    constexpr int PatienceMs = 20'000;
    constexpr int RetryMs = 15;
    // A parent that ends leaves its children to another, so while the shell is the parent its id cannot be reused.
    const auto shellEnded = [shellPid] {
        // With 0 this is false at once, which leaves the deadline as the only limit. A shell that
        // is not the parent, as when another process started this one, is judged by whether its id
        // is still alive.
        return shellPid != 0 && os::parentProcessId(QCoreApplication::applicationPid()) != shellPid
               && !os::isProcessAlive(shellPid);
    };
    // Set before connecting, so that a call the shell makes as soon as it is connected finds its
    // handler.
    d->channel->setServiceProcessor(std::move(service));
    for (const QDeadlineTimer deadline(PatienceMs); !d->channel->connectToServer(serverName, PatienceMs);) {
        if (deadline.hasExpired() || shellEnded())
            return false;
        QThread::msleep(RetryMs);
    }
    d->client.applicationConnected(ignoreReply, d->appName, traceparent());
    return true;
}

void ShellConnection::close()
{
    // Set before the goodbye, so that a heartbeat raised from here on is dropped.
    d->closed = true;
    d->client.applicationDestroyed(ignoreReply, d->appName, false, traceparent());
    d->channel->disconnectFromServer();
}

void ShellConnection::mainWindowAdded(qint64 pageId, qint64 wid)
{
    // Without this stage the shell takes any later crash of the spreadsheet for a failed launch.
    constexpr int StageWindowReady = 7;
    d->client.mainWindowAdded(ignoreReply, d->appName, pageId, wid, true, traceparent());
    if (d->appName == "calq")
        d->client.sendDrovStageMessage(ignoreReply, d->appName, StageWindowReady);
}

void ShellConnection::mainWindowDestroyed(qint64 wid)
{
    d->client.mainWindowDestroyed(ignoreReply, d->appName, wid);
}

void ShellConnection::setModal(bool modal, qint64 wid)
{
    d->client.setModal(ignoreReply, d->appName, modal, true, wid);
}

void ShellConnection::forwardShortcut(const QString &key)
{
    d->client.shortcutsActivated(ignoreReply, key.toStdString());
}

void ShellConnection::sendDragFiles(const QStringList &files, qint64 wid)
{
    // Opened before traceparent() is called below, so that the context is read while this span is
    // running.
    const ZTraceSpanScope span("document.dropFiles", ZTraceKind::Operation, true);
    std::vector<std::string> list;
    for (const QString &file : files)
        list.push_back(file.toStdString());
    d->client.sendDragFiles(ignoreReply, list, wid, traceparent());
}

void ShellConnection::drovMessageBox(qint64 wid, const QString &text)
{
    d->client.drovMessageBox(ignoreReply, wid, text.toStdString(), 0);
}

void ShellConnection::showSaveAsDialog(qint64 wid, qint64 id)
{
    d->client.showSaveAsDialog(ignoreReply, wid, id);
}

void ShellConnection::heartbeat(const char *step, Beat beat, const QString &path)
{
    constexpr qint64 NextBeatMs = 10'000;
    // Documents that never showed end their opens as the process ends, after its goodbye.
    if (d->closed)
        return;
    // The shell reads the path of a save from the sub-type, and those of an open from the map.
    std::map<std::string, std::string> files;
    // A beat without a path sends an empty map, not a "file" entry with an empty value. For
    // "/tmp/a.txt" the path goes out twice, as the sub-type and as files["file"].
    if (!path.isEmpty())
        files["file"] = path.toStdString();
    d->client.notifyHeartbeat(ignoreReply, step, path.toStdString(), int(beat), NextBeatMs,
                              QDateTime::currentMSecsSinceEpoch(), files);
}

void ShellConnection::subWindowAdded(qint64 wid, qint64 id, const QString &title, const QString &path)
{
    d->client.subWindowAdded(ignoreReply, wid, id, title.toStdString(), path.toStdString(), true, false, false);
}

void ShellConnection::subWindowActivated(qint64 wid, qint64 id)
{
    d->client.subWindowActivated(ignoreReply, wid, id);
}

void ShellConnection::subWindowTitleChanged(qint64 wid, qint64 id, const QString &title)
{
    d->client.subWindowTitleChanged(ignoreReply, wid, id, title.toStdString());
}

void ShellConnection::subWindowDocAfterSave(qint64 wid, qint64 id, const QString &path, qint64 cloudVersion)
{
    d->client.subWindowDocAfterSave(ignoreReply, wid, id, path.toStdString(), cloudVersion);
}

// The client's method has the same spelling, so the call below depends on it.
void ShellConnection::cloudFielStateChanged(const QString &path, const QMap<QString, QString> &state)
{
    std::map<std::string, std::string> info;
    for (auto it = state.cbegin(); it != state.cend(); ++it)
        info[it.key().toStdString()] = it.value().toStdString();
    d->client.cloudFielStateChanged(ignoreReply, path.toStdString(), info);
}

void ShellConnection::subWindowDestroyed(qint64 id)
{
    // The shell is told the application and the tab's id, without the window that the other
    // subWindow calls name.
    d->client.subWindowDestroyed(ignoreReply, d->appName, id, traceparent());
}

void ShellConnection::updateBackupRecoverId(qint64 wid, qint64 id, const QString &recoveryId)
{
    d->client.updateBackupRecoverId(ignoreReply, wid, id, recoveryId.toStdString(), false);
}

void ShellConnection::notFoundDocWhenRecover(qint64 wid, qint32 documentId)
{
    d->client.notFoundDocWhenRecover(ignoreReply, wid, documentId);
}

void ShellConnection::cancelOpenFile(qint32 documentId)
{
    d->client.notifyCoopCancelOpenFile(ignoreReply, documentId);
}

void ShellConnection::notifyUpdateLocalRecentFile(const QString &path)
{
    d->client.notifyUpdateLocalRecentFile(ignoreReply, d->appName, path.toStdString());
}

void ShellConnection::notifyGetAutoSaveSwitch()
{
    // exchange() returns the old value while setting the new one: the first call sees false and
    // sends, the second sees true and does nothing.
    if (!std::exchange(d->askedForAutoSave, true))
        d->client.notifyGetAutoSaveSwitch(ignoreReply, d->appName);
}

void ShellConnection::setAutoSaveGlobalSwitch(bool on)
{
    d->client.setAutoSaveGlobalSwitch(ignoreReply, on);
}
