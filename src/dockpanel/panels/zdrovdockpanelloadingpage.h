#pragma once

#include "zdrovdockpanelbasicpage.h"

class ZLiteProgressRingGroup;

/// What a dock panel shows while its content loads: a ring with a text. It gives up after its time-out, which runs
/// while the page is shown.
class ZDrovDockPanelLoadingPage : public ZDrovDockPanelBasicPage
{
    Q_OBJECT

public:
    static constexpr int DefaultTimeout = 10000;

    explicit ZDrovDockPanelLoadingPage(QWidget *parent = nullptr);

    void setLoadingText(const QString &text);
    QString loadingText() const;
    /// Milliseconds; 0 or less is the default.
    int loadingTimeout() const { return m_timeout; }
    /// Stores a positive time-out and starts it afresh.
    void setLoadingTimeout(int milliseconds);
    bool isTimerRunning() const { return m_timerId != 0; }

signals:
    void timeout();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    void startTimer();
    void stopTimer();

    int m_timerId = 0;
    int m_timeout = 0;
    ZLiteProgressRingGroup *m_ring = nullptr;
};
