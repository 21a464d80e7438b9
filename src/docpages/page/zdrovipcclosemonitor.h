#pragma once

#include "pages/plugin/zdrovpluginwidget.h"

#include <QTimer>

#include <memory>

namespace os {
class BusyPointer;
}

/// Times the wait for a document process's answer to a close, and reports when it takes too long: the user is told that
/// the process does not answer, and may wait for it or end it. The time that the user spends in one of that process's
/// dialogs does not count.
class ZDrovIpcCloseMonitor : public QObject
{
    Q_OBJECT

public:
    /// \a mainWindowClose is true for the close of a page, false for that of one document.
    ZDrovIpcCloseMonitor(QObject *parent, bool mainWindowClose, ZDrovPluginWidget::WidgetType type);
    ~ZDrovIpcCloseMonitor() override;

    /// Starts the full interval anew.
    void start();
    void stop();
    bool isActive() const { return m_timer.isActive(); }
    /// The watch of the close has given up on it: asks at once whether to wait for the process, when the answer is
    /// still awaited, instead of once the full interval has run.
    void askNow();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onTimeout();
    void onModalChanged(bool modal);
    /// The answer has been awaited long enough to be felt.
    void onWaitFelt();
    void endFeltWait();

    QTimer m_timer;
    QTimer m_feltTimer;
    std::unique_ptr<os::BusyPointer> m_busy;
    const ZDrovPluginWidget::WidgetType m_type;
    const bool m_mainWindowClose;
    bool m_pausedByModal = false;
    bool m_wasActive = false;
    /// The time is up, and the user is asked whether to wait on.
    bool m_asking = false;
};
