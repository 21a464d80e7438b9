/*
 * Receives other processes' window messages on an unshown native window and turns them into Qt
 * signals or a restart. The constructor creates the window, then registers three message names and
 * keeps their numbers. From then on the window's nativeEvent passes each decoded message to
 * handleMessage, which compares it with those numbers: progress goes out as signals, a restart
 * broadcast goes to the update proxy.
 */
#include "zlisteningwindowforupdateddata.h"

#include "zdrovardoupdateproxy.h"

#include "diagnostics/trace/zperfscope.h"
#include "dozovov/core/zxloggerlite.h"
#include "os/x11/windowmessages.h"
#include "util/settings/log.h"

#include <QCoreApplication>
#include <QWindow>

namespace {

constexpr char DownloadProgressMessage[] = "Msg_Ardo_ZUpdate_MainWnd_ReciveDownloadProgress";
constexpr char InstallProgressMessage[] = "Msg_Ardo_ZPacket_MainWnd_ReciveInstallProgress";
constexpr char RestartBroadcastMessage[] = "Msg_Ardo_Broadcast_UpdateSuccess_RestartArdo";
constexpr char LogContext[] = "ZListeningWindowForUpdatedData::ZListeningWindowForUpdatedData";
constexpr char LogTag[] = "ZListeningWindowForUpdatedData";

} // namespace

// An unmapped top-level window: broadcasts reach it, and nothing of it shows.
class ZListeningWindowForUpdatedData::MessageWindow : public QWindow
{
public:
    explicit MessageWindow(ZListeningWindowForUpdatedData *owner)
        : m_owner(owner)
    {
        setFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
        setGeometry(0, 0, 1, 1);
        // Makes the native window without showing it; the constructor's handle and winId checks
        // depend on it.
        create();
    }

protected:
    bool nativeEvent(const QByteArray &eventType, void *message, long *result) override
    {
        const os::WindowMessage *received = os::windowMessage(eventType, message);
        // True ends the event here with result 0; false leaves it to Qt's usual handling.
        if (!received || !m_owner->handleMessage(received->message, received->wParam, received->lParam))
            return false;
        *result = 0;
        return true;
    }

private:
    ZListeningWindowForUpdatedData *const m_owner;
};

ZListeningWindowForUpdatedData::ZListeningWindowForUpdatedData(QObject *parent)
    : QObject(parent)
{
    ZPerfScope perf("ZListeningWindowForUpdatedData::ZListeningWindowForUpdatedData");
    m_hwnd = std::make_unique<MessageWindow>(this);
    if (!m_hwnd->handle() || !m_hwnd->winId()) {
        ZxLoggerLite::writeInfo(LogTag, QStringLiteral("CreateWindowW failed, error code:%1").arg(0));
        writeLogInfo(QStringLiteral("RegisterWindowMessageW: create ZListeningWindowForUpdatedData failed, "
                                    "error code:%1")
                         .arg(0),
                     LogContext);
        // From here windowId() answers 0; the names below are registered all the same.
        m_hwnd.reset();
    }

    const auto registerMessage = [](const char *name) {
        const quint32 number = os::registerWindowMessage(QLatin1String(name));
        if (!number) {
            writeLogInfo(QStringLiteral("RegisterWindowMessageW: %1 failed, error code:%2").arg(name).arg(0),
                         LogContext);
        }
        return number;
    };
    m_downloadProgressMsg = registerMessage(DownloadProgressMessage);
    m_installProgressMsg = registerMessage(InstallProgressMessage);
    m_restartBroadcastMsg = registerMessage(RestartBroadcastMessage);
}

// Defined here, where MessageWindow is a complete type, as unique_ptr needs that to delete it.
ZListeningWindowForUpdatedData::~ZListeningWindowForUpdatedData() = default;

quintptr ZListeningWindowForUpdatedData::windowId() const
{
    return m_hwnd ? m_hwnd->winId() : 0;
}

bool ZListeningWindowForUpdatedData::handleMessage(quint32 message, quint32 wParam, qint32 lParam)
{
    // A name that failed to register leaves its number at 0, so a message 0 would match it. The
    // numbers are also 0 while the constructor is still creating the window.
    if (!message)
        return false;
    if (message == m_downloadProgressMsg) {
        emit downloadProgressReceived(wParam);
        return true;
    }
    if (message == m_installProgressMsg) {
        // Installation progress travels in lParam, download progress in wParam: an install message
        // with wParam 0 and lParam 40 emits 40.
        emit installProgressReceived(quint32(lParam));
        return true;
    }
    if (message != m_restartBroadcastMsg)
        return false;
    // A shell hears its own broadcast too.
    if (wParam == quint32(QCoreApplication::applicationPid()))
        return true;
    if (ZDrovArdoUpdateProxy *proxy = ZDrovArdoUpdateProxy::instance())
        proxy->closeAndRestartCurrentArdoProcess(false);
    // Unlike the progress messages, another process's broadcast is acted on and still passed on to
    // Qt.
    return false;
}
