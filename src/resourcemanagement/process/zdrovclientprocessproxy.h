#pragma once

#include "dozovov/task/zthreadtaskcanceller.h"
#include "pages/plugin/zdrovpluginwidget.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <memory>
#include <string>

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
    const std::string &createTraceparent() const { return m_createTraceparent; }
    const std::string &closeTraceparent() const { return m_closeTraceparent; }
    void setCloseTraceparent(const std::string &traceparent) { m_closeTraceparent = traceparent; }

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
    void arrangeMemory();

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

private:
    friend class ZDrovClientProcessManager;

    const ZDrovPluginWidget::WidgetType m_t;
    int m_desc = 0;
    int m_ghostDesc = 0;
    ProcessStatus m_status = StatusNone;
    PreStartType m_prestartType = PreStartNone;
    int m_pid = -1;
    bool m_foreground = true;
    bool m_delayQuited = false;
    bool m_firstAttachedToNewTab = false;
    bool m_createProcessRefuse = false;
    QList<ZDrovClientMainWindowProxy *> m_mainWindows;
    std::string m_createTraceparent;
    std::string m_closeTraceparent;
};
