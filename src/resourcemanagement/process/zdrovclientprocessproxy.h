#pragma once

#include "dozovov/task/zthreadtaskcanceller.h"
#include "pages/plugin/zdrovpluginwidget.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <memory>

class IZBootAccelerator;
class ZDrovArdoPage;
class ZDrovClientMainWindowProxy;
class ZDrovClientProcessManager;
class ZDrovMainWindow;
class ZThreadTaskPoster;

namespace os {
class Process;
class WaitNotifier;
} // namespace os

/// Stands for the document process of one page type: starts it, follows it from its launch to its end, and pairs its
/// top-level windows with the pages that host them. The proxy of drovPluginWidgetEnd stands for the shell itself.
class ZDrovClientProcessProxy : public QObject
{
    Q_OBJECT

public:
    enum ProcessStatus {
        StatusNone,
        /// Launched, and not connected yet.
        StatusStarting,
        StatusRunning,
        StatusSuspended,
        /// Asked to quit, to be started again when it has ended.
        StatusRestarting,
    };
    Q_ENUM(ProcessStatus)

    enum PreStartType { PreStartNone, PreStartByLauncher, PreStartByShell };
    Q_ENUM(PreStartType)

    ZDrovClientProcessProxy(ZDrovClientProcessManager *manager, ZDrovPluginWidget::WidgetType type);
    ~ZDrovClientProcessProxy() override;

    ZDrovPluginWidget::WidgetType type() const { return m_t; }
    /// The id of the process's connection; 0 while there is none.
    int desc() const { return m_desc; }
    /// As desc(), but it outlasts an announced end until the process has exited.
    int ghostDesc() const { return m_ghostDesc; }
    ProcessStatus status() const { return m_status; }
    PreStartType prestartType() const { return m_prestartType; }
    /// Of the last process; -1 before the first launch and after a failed one.
    int clientPid() const { return m_pid; }
    int getPid() const { return m_pid; }
    /// Whether the process is connected.
    bool isValid() const { return m_status != StatusNone && m_desc != 0; }
    bool isCreateStarting() const { return m_status == StatusStarting; }
    bool isForeground() const { return m_foreground; }
    /// True while applicationDestroyed() reports a launch that a running installation refused.
    bool hasCreateProcessRefuseFlag() const { return m_createProcessRefuse; }
    const QByteArray &createTraceparent() const { return m_createTraceparent; }
    const QByteArray &closeTraceparent() const { return m_closeTraceparent; }
    void setCloseTraceparent(const QByteArray &traceparent) { m_closeTraceparent = traceparent; }

    // Start and end
    /// Starts the process unless it runs. False when the launch failed or was refused.
    bool create();
    /// Adopts the process that the launcher has started.
    bool create(int pid);
    void startProccessNotify();
    void setStatus(ProcessStatus status) { m_status = status; }
    void setDesc(int desc);
    void onIpcInited();
    void onApplicationDestroyed(bool crash);
    void onApplicationClientDisconnected();

    // Restart and quit
    void restart();
    /// Ends a process that does not answer, at once: its end is told as a crash's, which closes what waited for it and
    /// leaves its documents' backups to the next start. False when there is no such process to end.
    bool endUnanswering();
    void on_procInfoException(int code);
    /// Whether the process holds no document.
    bool isProcessDiving() const;
    void setPrestartType(PreStartType type);
    bool isEnableDelayQuit() const;
    bool isDelayQuited() const { return m_delayQuited; }
    void setDelayQuited(bool delayed) { m_delayQuited = delayed; }

    // Windows
    /// Gets \a page a window of the process, starting that if need be. The page hears of it later, through
    /// clientMainWindowConnected().
    void newMainWindow(ZDrovArdoPage *page);
    QList<ZDrovClientMainWindowProxy *> mainWindows() const { return m_mainWindows; }
    bool hasFirstAttachedToNewTab() const { return m_firstAttachedToNewTab; }
    void updateFirstAttachedToNewTabStatus(bool attached) { m_firstAttachedToNewTab = attached; }

    // In the background
    void setForeground(bool foreground);
    void suspend();
    void resume();
    /// The kernel takes back the memory of an idle process by itself, so there is nothing to trim.
    void arrangeMemory() {}

public slots:
    void quit();
    void suspendImmediately();
    /// For subPageRemoved() of a ZDrovArdoSubPages: closes its page when the last tab has gone.
    void onSubPageRemoved();

signals:
    void applicationDestroyed(bool crash);
    void applicationClientDisconnected();
    /// The process has ended without announcing it.
    void applicationProcessExit(bool crash);
    void applicationClientProcessCreateFailed();
    void applicationClientProcessCreateSuccess();

private slots:
    void on_checkExitBeforeIpcInited();
    void onDelayCheckActive();

private:
    friend class ZDrovClientProcessManager;

    static constexpr char LogTag[] = "ZDrovClientProcessProxy";
    static constexpr char ConnectionLogTag[] = "IpcActiveChecker";

    /// What has been told of the end of the current process, so that each path that sees the end adds only what was
    /// not said yet: the exit test, the liveness check and the process's handle may all see the same end.
    enum class EndReported { Nothing, CleanEnd, Crash };

    struct PendingPage
    {
        QPointer<ZDrovArdoPage> page;
        /// Whether the running process has been asked for the page's window.
        bool asked = false;
    };

    ZDrovClientProcessManager *getClientProcessMgr() const;
    IZBootAccelerator *getBootAccelerator() const;
    ZThreadTaskPoster *taskPoster() const;
    QString appName() const;
    QString typeName() const;

    // Start and end
    bool launch();
    void cleanWinEventNotifier();
    void onProcessEnded();
    void onProcessExit();
    void reportProcessExit(bool crash);
    void replaceLaunchersProcess();
    void close();

    // Restart and quit
    void onDelayRestart();
    void postQuitPrestartedProcess();
    void _quitPrestartedProcessTaskProc();
    void onAppAboutToQuit();
    void onDelayHandleCreateProcessFail();
    void onDelayHandleCreateProcessRefuse();
    void sendIpcConnectError(const QString &error);

    // Windows
    void onClientMainWindowAdded(qint64 pageId, qint64 wid, bool visible);
    void onClientMainWindowDestroyed(qint64 wid);
    void on_processHost_subWindowAdded(qint64 windowWid, qint64 id, const QString &winTitle, const QString &fullPath,
                                       bool visible, bool isOleDoc);
    ZDrovClientMainWindowProxy *findMainWindow(qint64 wid) const;
    ZDrovClientMainWindowProxy *findFreeMainWindow() const;
    void handOverFreeMainWindow(ZDrovClientMainWindowProxy *window, ZDrovArdoPage *page);
    void dropMainWindows();
    PendingPage &enterPendingPage(ZDrovArdoPage *page);
    ZDrovArdoPage *takePendingPage(qint64 pageId);
    void askForMainWindow(ZDrovArdoPage *page);
    void serveRemainingPages();
    bool prepareUnrequestedMainWindow();
    bool ensureClientPage(ZDrovMainWindow *mainWindow);
    void resetFirstAttachedToNewTab() { m_firstAttachedToNewTab = false; }

    // In the background
    void startActiveChecker();
    void stopActiveChecker();
    void onCheckActiveResult(bool alive);
    bool isStartingOrRunning() const { return m_status == StatusStarting || m_status == StatusRunning; }
    void postSuspend();
    void withdrawSuspension();
    void _suspendProcessTaskProc();
    void _notifyClientSuspend(bool suspend);
    void on_querySuspend_confirmed();
    bool _suspendProcess(bool suspend);

    const ZDrovPluginWidget::WidgetType m_t;
    int m_desc = 0;
    int m_ghostDesc = 0;
    ProcessStatus m_status = StatusNone;
    PreStartType m_prestartType = PreStartNone;
    int m_pid = -1;
    bool m_ipcInited = false;
    /// Whether more of what the process has sent may still arrive.
    bool m_connectionOpen = false;
    bool m_processEnded = false;
    EndReported m_endReported = EndReported::Nothing;
    bool m_foreground = true;
    bool m_delayQuited = false;
    bool m_mainWindowAdded = false;
    bool m_firstAttachedToNewTab = false;
    bool m_createProcessRefuse = false;
    int m_checkCount = 0;
    int m_restartTimes = 0;
    /// Changes whenever the answers to earlier questions about a suspension stop counting.
    int m_suspendRound = 0;

    std::shared_ptr<os::Process> m_process;
    QPointer<os::WaitNotifier> m_processNotifier;
    QTimer m_checkExitTimer;
    QTimer m_activeCheckTimer;
    QTimer m_drainTimer;
    ZThreadTaskCancellerPtr m_suspendTask;
    ZThreadTaskCancellerPtr m_quitPrestartedTask;

    QList<ZDrovClientMainWindowProxy *> m_mainWindows;
    /// The pages that wait for a window, oldest first and each once.
    QList<PendingPage> m_pendingPages;
    QByteArray m_createTraceparent;
    QByteArray m_closeTraceparent;
};
