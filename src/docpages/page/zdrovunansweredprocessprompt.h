#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;
class ZDrovClientProcessProxy;
class ZDrovIpcCloseMonitor;
class ZLiteContentDlg;

/// Tells the user that a document process has left a close unanswered for long, and lets them wait for it or end it.
/// One prompt stands for a process, however many of its closes wait; it goes by itself once none waits any more, or
/// the process has ended.
class ZDrovUnansweredProcessPrompt : public QObject
{
    Q_OBJECT

public:
    /// Asks about \a process on behalf of \a monitor, whose wait starts again if the user chooses to wait.
    static void ask(ZDrovClientProcessProxy *process, QWidget *window, ZDrovIpcCloseMonitor *monitor);
    /// The close of \a monitor has had its answer.
    static void withdraw(const ZDrovIpcCloseMonitor *monitor);

private:
    explicit ZDrovUnansweredProcessPrompt(ZDrovClientProcessProxy *process);
    ~ZDrovUnansweredProcessPrompt() override;

    void show(QWidget *window);
    void onAnswer(int result);
    void dismiss();
    /// Leaves the process to a prompt of its own.
    void retire();

    const QPointer<ZDrovClientProcessProxy> m_process;
    /// Where the prompt is listed, also while its process goes.
    const ZDrovClientProcessProxy *const m_listedAs;
    QPointer<ZLiteContentDlg> m_dialog;
    QList<QPointer<ZDrovIpcCloseMonitor>> m_monitors;
};
